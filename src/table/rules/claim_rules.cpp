/*
 * Pure tests that narrow a computer seat's claims by its ready state, the rules and its strategy,
 * plus the pick among chow options already found.
 */
#include "table/rules/claim_rules.hpp"

#include "table/rules/tiles.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

namespace {

constexpr int kDeclaredReady = 3;
constexpr int kUndecided = kTodoUndecided;
constexpr int kCollectPairs = kTodoCollectPairs;

bool isHonour(int id) { return tileKind(id) > 2; }

}  // namespace

bool considersKongOrPong(const player& seat, RuleSet rules, Tile tile) {
    const int discard = tile.id();
    // Tested before the rules, so a ready seat refuses even where everything is claimed.
    if (seat.listenind == kDeclaredReady) return false;
    if (rules.claimsEverything()) return true;
    // An undecided seat (10) matches no tile kind, so it weighs only kinds above 2.
    return seat.todotype == kCollectPairs || isHonour(discard) ||
           tileKind(discard) == seat.todotype;
}

bool considersChow(const player& seat, RuleSet rules, Tile tile) {
    const int discard = tile.id();
    if (seat.listenind == kDeclaredReady) return false;
    if (rules.claimsEverything()) return true;
    // Only a seat collecting one suit chows, and only in that suit (honours have no chow anyway).
    return seat.todotype <= 2 && (isHonour(discard) || tileKind(discard) == seat.todotype);
}

bool looksForOwnKongs(const player& seat, RuleSet rules, int fanrequired) {
    return rules.claimsEverything() || (fanrequired > 0 && seat.todotype != kUndecided);
}

std::optional<std::pair<int, int>> firstChowOption(const std::array<int, 7>& options) {
    for (int k = 0; k < 3; ++k) {
        // Option k lies in slots 2k + 1 and 2k + 2, so k = 1 reads 3 and 4; a negative first slot
        // marks it absent.
        if (options[2 * k + 1] >= 0) return std::make_pair(options[2 * k + 1], options[2 * k + 2]);
    }
    return std::nullopt;
}

}  // namespace hk
