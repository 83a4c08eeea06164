// hkmj waits and score on parsed hands: the first byte picks the table mode and the situation
// of the win, the rest is the hand in the notation. The nine modes' rules are read from the
// table once; no input loads a scene.
#include <array>
#include <cstdint>
#include <string_view>

#include "args.hpp"
#include "hand_operand.hpp"
#include "hand_score.hpp"
#include "notation/hand_notation.hpp"
#include "table/rules/listen.hpp"
#include "table_modes.hpp"

namespace {

const hk::tool::TableRules& rulesOf(int pick) {
    static const auto modes = [] {
        std::array<hk::tool::TableRules, hk::tool::kModeCount> all{};
        for (int m = 1; m <= hk::tool::kModeCount; ++m)
            all[size_t(m - 1)] = hk::tool::tableRules(m);
        return all;
    }();
    return modes[size_t(pick % hk::tool::kModeCount)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t pick = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    hk::WrittenHand hand;
    try {
        hand = hk::parseHand(text);
        hk::tool::requireFullHand("fuzz", hand);
    } catch (const std::exception&) {
        return 0;  // not a hand, or not one that is about to discard or has won
    }
    const hk::tool::TableRules& rules = rulesOf(pick);
    (void)hk::listen(hand.handlist(), rules.ruleSet);
    if (!hand.marked) return 0;
    hk::tool::Situation situation;
    situation.selfdraw = pick & 0x10;
    situation.seatwind = 1 + (pick >> 5) % 4;
    situation.wind = 1 + (pick >> 2) % 4;
    situation.lasttile = pick & 0x80;
    situation.ready = pick & 0x40;
    try {
        (void)hk::tool::scoreHand("fuzz", hand, situation, rules);
    } catch (const hk::tool::UsageError&) {
    }
    return 0;
}
