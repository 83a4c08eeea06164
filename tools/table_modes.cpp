#include "table_modes.hpp"

#include <array>
#include <optional>
#include <string>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/allcsrd.hpp"
#include "table/register.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk::tool {

namespace {

// The mode table belongs to the table's setup; setting up a table is the one way to read it.
TableRules setUpRules(int mode) {
    Runtime::Options options;
    options.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
    Runtime runtime(std::move(options));
    registerProgressBehaviours(runtime.registry());
    registerTableBehaviours(runtime.registry());
    runtime.loadScene("boot");
    runtime.scene().find("AllGameData")->get<Allgamedatanodestory>()->gamemodei = mode;
    runtime.loadScene("1");
    const AllCsrd& table = *runtime.scene().find("AllCard")->get<AllCsrd>();
    return {mode, table.rules(), table.scoring.fanrequired};
}

}  // namespace

TableRules tableRules(int mode) {
    // A batch asks for the same few modes over and over: each table is set up once.
    static std::array<std::optional<TableRules>, kModeCount + 1> known;
    if (mode < 1 || mode > kModeCount) return setUpRules(mode);
    std::optional<TableRules>& rules = known[static_cast<size_t>(mode)];
    if (!rules) rules = setUpRules(mode);
    return *rules;
}

const char* ruleSetName(RuleSet rules) {
    if (rules.scoresThird()) return "third table";
    return rules.scoresGuangdong() ? "Guangdong" : "Hong Kong";
}

}  // namespace hk::tool
