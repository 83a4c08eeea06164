#include "table_modes.hpp"

#include <string>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/allcsrd.hpp"
#include "table/register.hpp"

namespace hk::tool {

// The mode table belongs to the table's setup; setting up a table is the one way to read it.
TableRules tablerules(int mode) {
    Runtime::Options options;
    options.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
    Runtime runtime(std::move(options));
    registerProgressBehaviours(runtime.registry());
    registerTableBehaviours(runtime.registry());
    runtime.loadScene("boot");
    runtime.scene().find("AllGameData")->get<Allgamedatanodestory>()->gamemodei = mode;
    runtime.loadScene("1");
    const AllCsrd& table = *runtime.scene().find("AllCard")->get<AllCsrd>();
    return {mode, table.hkorgd, table.fanrequired};
}

const char* rulesetname(int hkorgd) {
    if (hkorgd >= 5) return "third table";
    return hkorgd >= 3 ? "Guangdong" : "Hong Kong";
}

}  // namespace hk::tool
