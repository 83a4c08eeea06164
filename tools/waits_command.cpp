// hkmj waits: the discards that leave a hand ready and the faces each then waits on.

#include <iostream>
#include <nlohmann/json.hpp>

#include "args.hpp"
#include "commands.hpp"
#include "hand_operand.hpp"
#include "table/rules/listen.hpp"
#include "table_modes.hpp"

namespace hk::tool {

namespace {

int runWaits(const std::vector<std::string>& args) {
    const Flags flags("waits", args, {"--mode"}, {"--json"}, true);
    const int mode = static_cast<int>(flags.integer("--mode", 1, kModeCount, 1));
    const WrittenHand hand = readhandoperand("waits", flags);
    requirefullhand("waits", hand);

    const TableRules rules = tablerules(mode);
    const ListenResult result = listen(hand.handlist(), rules.hkorgd);
    const bool ready = result.options.front().front() >= 0;
    if (flags.has("--json")) {
        nlohmann::ordered_json out;
        out["mode"] = rules.mode;
        out["rules"] = rulesetname(rules.hkorgd);
        out["ready"] = ready;
        out["special"] = ready ? nlohmann::ordered_json(handkindname(result.speciallisten))
                               : nlohmann::ordered_json(nullptr);
        out["options"] = nlohmann::ordered_json::array();
        for (const std::vector<int>& option : result.options) {
            if (option[0] < 0) continue;
            const std::vector<int> waits(option.begin() + 1, option.end());
            nlohmann::ordered_json o;
            o["discard"] = tilename(option[0]);
            o["tile"] = option[0];
            o["waits"] = nlohmann::ordered_json::array();
            for (int face : waits) o["waits"].push_back(facename(face));
            o["faces"] = waits;
            out["options"].push_back(o);
        }
        std::cout << out.dump() << "\n";
        return 0;
    }
    std::cout << rulesetname(rules.hkorgd) << " rules (mode " << rules.mode << "): ";
    if (!ready) {
        std::cout << "not ready: no discard leaves the hand one tile short of a win\n";
        return 0;
    }
    std::cout << result.options.size() << " option" << (result.options.size() == 1 ? "" : "s")
              << ", " << handkindname(result.speciallisten) << " hand\n";
    for (const std::vector<int>& option : result.options)
        std::cout << "discard " << tilename(option[0]) << ": waits "
                  << facenames({option.begin() + 1, option.end()}) << "\n";
    return 0;
}

}  // namespace

const Command kWaitsCommand{
    "waits",
    "  waits [--mode M] [--json] HAND\n"
    "      lists every discard that leaves HAND ready and the faces it then waits on, as the\n"
    "      table's ready-hand analysis finds them at table mode M (1 to 9, default 1; seven\n"
    "      pairs and unrelated tiles count from mode 4). HAND holds 14 tiles less 3 per meld;\n"
    "      mark the drawn tile with '+'. Notation: see the README or hkmj score --help.",
    runWaits};

}  // namespace hk::tool
