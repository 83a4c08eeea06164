#pragma once

// The table's codes by name. Their numbers are the game's own: the item table of the progress
// object stores phases, the scenes' buttons and the window's scripts read them, and the result
// panel and the sim report what they decide.

#include "table/rules/vocabulary.hpp"

namespace hk {

// `gamestate`: the phase of the table.
enum class TablePhase : int {
    idle = 0,       // no hand under way: before the first, and while the deal is being made
    itemOffer = 1,  // the item offer before the deal
    playing = 2,
    wallOut = 3,  // the wall is exhausted
    // The item panel is open: before the deal, in the human's turn, at the exhausted wall. The
    // item table names these numbers as the moment each item is offered in.
    itemsBeforeDeal = 100,
    itemsInTurn = 200,
    itemsAtWallOut = 300,
};

constexpr int code(TablePhase phase) { return static_cast<int>(phase); }

// What a tile flight reports to the table (`resopne`) when it lands.
enum class Arrival : int {
    none = 0,         // a piece moved without a report
    drawnTile = 1,    // into a hand from the wall
    claimedTile = 2,  // a claimed discard into a pong or chow
    kongTile = 3,     // a claimed discard onto a kong
    discard = 4,      // into the discard row
    wonDiscard = 7,   // a won discard into the winner's hand
};

// `turnstoaction`: what the seat in turn does next.
enum class TurnStep : int {
    frontDraw = 1,
    replacementDraw = 2,  // from the wall's end, after a flower or a kong
    discard = 3,
    afterClaim = 4,  // a pong or chow was made: ready check, then the discard
};

// `passind`: what the human's Pass button resumes.
enum class Prompt : int {
    claimOrder = 0,       // the next step of the claim order
    afterDrawReady = 1,   // the after-draw chain at its ready check (a win was offered)
    afterDrawStep = 2,    // the after-draw step that asked (a ready hand was offered)
    claimOrderAgain = 3,  // the next step of the claim order (a claim or a win was offered)
    afterClaim = 4,       // the turn after a pong or chow (a ready hand was offered)
    robOffer = 5,         // the replacement draw of a kong the human could have robbed
};

// `laststep`: the special-win marker the fan count reads.
enum LastStep : int {
    kOrdinaryStep = 0,
    kKongReplacement = 1,        // the replacement draw after a kong
    kSecondKongReplacement = 2,  // after a second kong in a row
    kRobbedKong = 5,             // a win by robbing a kong
    kOwnKongTile = 9,            // the kong maker's own tile, robbed back
    kFirstDrawHand = 30,         // complete from the deal
    kSevenFlowers = 40,
    kEightFlowers = 50,
};

// The three claims of a discard, in the order the computer seats weigh them.
enum class ClaimKind { kong, pong, chow };

// Nothing the table waits for during a hand is further away than this (seconds); a longer wait,
// the play timer, means it waits for a tap.
inline constexpr double kQuietHorizon = 10;

// The item panel's tile choice: a counter per face (four copies each), then one per flower; at
// most five tiles are chosen.
inline constexpr int kFaceCounters = 34;
inline constexpr int kChoiceCounters = 42;
inline constexpr int kMostChosen = 5;

// Voice clips by column of `soundall4` (the clip's number less one). Columns 0..33 call a
// discarded tile's face (face index less one), 39..46 the eight flowers.
enum class Voice : int {
    pong = 34,
    chow = 35,
    kong = 36,
    selfDrawWin = 37,
    discardWin = 38,
};

constexpr int column(Voice voice) { return static_cast<int>(voice); }
constexpr int tileVoiceColumn(Tile tile) { return tile.id() / 4; }
constexpr int flowerVoiceColumn(Tile flower) { return flower.id() - 97; }

}  // namespace hk
