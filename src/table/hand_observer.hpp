#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hk {

class AllCsrd;

// What the table tells an observer (the hand recorder) as a hand runs. The table calls it at a
// few points and never waits for it; with no observer set nothing is built.
enum class TableEventKind : uint8_t {
    deal,           // the deal and its flower replacements are done; seat: the dealer
    draw,           // a front draw; tiles: the tile
    replacement,    // a replacement draw from the wall's end; tiles: the tile
    flower,         // a flower set aside; tiles: the flower
    discard,        // tiles: the discarded tile
    pong,           // a claimed discard; tiles: the meld, the discard last; from: the discarder
    chow,           // as pong
    kong,           // a kong of a discard, as pong
    concealedKong,  // tiles: the four tiles
    addedKong,      // tiles: the meld with the added tile last
    ready,          // a declared ready hand; tiles: the waiting faces (face indexes)
    reshuffle,      // item 6 rebuilt the wall from the discards; tiles: the new wall
    drawn,          // the exhaustive draw ends the hand
};

struct TableEvent {
    TableEventKind kind;
    int seat = 0;
    std::vector<int> tiles;
    int from = 0;
};

// A settled win (a false win included): the count and the money.
struct WinReport {
    int winner = 0;
    int discarder = 0;  // 0 on a self-draw
    int tile = 0;       // the winning tile
    bool selfDraw = false;
    bool falseWin = false;
    int fan = 0;
    std::vector<std::string> items;   // the scored items' codes, in panel order
    std::array<int64_t, 4> change{};  // seats 1..4
};

class HandObserver {
  public:
    virtual ~HandObserver() = default;
    // A hand begins: the item offer before the deal (first hand and every next hand).
    virtual void handBegan(const AllCsrd& table) = 0;
    virtual void tableEvent(const AllCsrd& table, const TableEvent& event) = 0;
    // The hand ends with a win, after the settlement.
    virtual void handWon(const AllCsrd& table, const WinReport& win) = 0;
};

}  // namespace hk
