#pragma once

#include <string>

#include "args.hpp"
#include "notation/hand_notation.hpp"

namespace hk::tool {

// The hand a command is given: its operands joined by single spaces, so that a quoted hand and
// one spread over several arguments read alike. Notation errors become usage errors that name
// the position.
inline WrittenHand readHandOperand(const std::string& command, const Flags& flags) {
    std::string text;
    for (const std::string& part : flags.operands()) text += (text.empty() ? "" : " ") + part;
    if (text.empty()) throw UsageError(command + ": give a hand, as in 123p456s789m11z+5z");
    try {
        return parseHand(text);
    } catch (const NotationError& e) {
        throw UsageError(command + ": hand, position " + std::to_string(e.position()) + ": " +
                         e.what());
    }
}

// A hand holds 14 tiles less 3 per meld when it is about to discard or has just won; the drawn or
// winning tile is one of them.
inline void requireFullHand(const std::string& command, const WrittenHand& hand) {
    const size_t melds = hand.melds.size();
    const size_t tiles = hand.concealed.size() + (hand.marked ? 1 : 0);
    if (tiles + 3 * melds == 14) return;
    const auto count = [](size_t n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    throw UsageError(command + ": the hand holds " + count(tiles, "tile") + " besides " +
                     count(melds, "meld") + "; it needs " + std::to_string(14 - 3 * melds) +
                     ", the drawn or winning tile included");
}

}  // namespace hk::tool
