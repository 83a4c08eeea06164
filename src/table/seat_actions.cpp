/*
 * Works out what a seat did by comparing two sets of counts of its tiles, and puts the result into
 * Chinese words for the table. The caller keeps a snapshot per seat, takes a new one later and
 * passes both to actionsBetween with the seat as it now stands. The counts tell which moves
 * happened, and the seat's own lists supply the tiles. The resulting actions then go to callout
 * for a short bubble text or to logLine for a full line.
 */
#include "table/seat_actions.hpp"

#include <array>

#include "table/rules/player.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

namespace {

// Is the meld a pong (three of one face)? A chow holds three faces.
bool sameFaces(const std::vector<int>& meld) {
    // An empty meld skips the loop, so front() is not read and the answer is true.
    for (int t : meld)
        if (faceIndex(t) != faceIndex(meld.front())) return false;
    return true;
}

// Counts tiles, not melds, so that a pong growing to a kong shows up although the number of melds
// stays the same.
size_t meldTiles(const player& s) {
    size_t n = 0;
    for (const auto& m : s.openlist) n += m.size();
    return n;
}

}  // namespace

// The values fill SeatSnapshot by position. Five of them are plain sizes, so a changed order here
// or in the struct would still compile and mix up the counts.
SeatSnapshot snapshot(const player& s) {
    return {s.handlist.size(), s.throwlist.size(),  s.openlist.size(),
            meldTiles(s),      s.flowerlist.size(), s.listenind};
}

std::vector<SeenAction> actionsBetween(Seat seat, const SeatSnapshot& before,
                                       const SeatSnapshot& after, const player& now) {
    const int seatno = seat.number();
    std::vector<SeenAction> out;
    // An added kong raises the meld tiles from 3 to 4 with no new meld, so the test is on tiles.
    const bool melded = after.meldTiles > before.meldTiles;
    // A draw adds a tile to the hand; a meld takes two or three out, a discard one.
    const long kept = static_cast<long>(after.hand) + static_cast<long>(after.meldTiles) +
                      static_cast<long>(after.discards) + static_cast<long>(after.flowers);
    // Moves within the seat leave the total alone, so growth means a tile came from outside.
    // Drawing and discarding between two looks keeps the hand at 13 but lifts the total by 1,
    // which gives a draw and then a discard. A pong takes the hand from 13 to 11 and the meld
    // tiles from 0 to 3; that growth of 1 is cancelled by `claimed`.
    const long had = static_cast<long>(before.hand) + static_cast<long>(before.meldTiles) +
                     static_cast<long>(before.discards) + static_cast<long>(before.flowers);
    // A claimed discard joins a meld from another seat's row: it is no draw.
    const long claimed = melded && after.melds > before.melds ? 1 : 0;
    if (kept - had - claimed > 0 && after.hand > 0) out.push_back({seatno, SeatAction::draw, -1});
    // The new flowers are those past the old count. If the count fell, as when the lists are
    // emptied, the loop does not run; the second bound keeps the index inside `now`.
    for (size_t k = before.flowers; k < after.flowers && k < now.flowerlist.size(); ++k)
        out.push_back({seatno, SeatAction::flower, now.flowerlist[k]});
    if (melded && !now.openlist.empty()) {
        // The meld that grew: a new one is the last; an added kong grew an old one to four.
        const std::vector<int>* meld = &now.openlist.back();
        if (after.melds == before.melds)
            for (const auto& m : now.openlist)
                if (m.size() == 4) meld = &m;
        // Size is tested first because four equal tiles would also pass sameFaces.
        const SeatAction kind = meld->size() == 4  ? SeatAction::kong
                                : sameFaces(*meld) ? SeatAction::pong
                                                   : SeatAction::chow;
        out.push_back({seatno, kind, meld->back()});
    }
    // Only the change to 3 counts, so a seat that stays at 3 is reported once.
    if (after.listenind == 3 && before.listenind != 3)
        out.push_back({seatno, SeatAction::ready, -1});
    for (size_t k = before.discards; k < after.discards && k < now.throwlist.size(); ++k)
        out.push_back({seatno, SeatAction::discard, now.throwlist[k]});
    return out;
}

// Flowers must be handled before the face arithmetic, which covers faces 1 to 34. Face 23 gives
// (23 - 1) % 9 = 4 and (23 - 1) / 9 = 2, so 五萬; face 32 gives honour 4, 紅中.
std::string cantoneseName(Tile piece) {
    const int tile = piece.id();
    static const std::array<const char*, 9> numbers = {"一", "二", "三", "四", "五",
                                                       "六", "七", "八", "九"};
    static const std::array<const char*, 3> suits = {"筒", "索", "萬"};
    static const std::array<const char*, 7> honours = {"東",   "南",   "西",  "北",
                                                       "紅中", "發財", "白板"};
    static const std::array<const char*, 8> flowers = {"梅", "蘭", "菊", "竹",
                                                       "春", "夏", "秋", "冬"};
    if (tile < 0 || tile >= kTileCount) return "";
    if (isFlower(tile)) return flowers[static_cast<size_t>(tile - kFirstFlower)];
    const int face = faceIndex(tile);  // 1..34
    if (face <= 27)
        return std::string(numbers[static_cast<size_t>((face - 1) % 9)]) +
               suits[static_cast<size_t>((face - 1) / 9)];
    return honours[static_cast<size_t>(face - 28)];
}

std::string seatName(Seat seat) {
    const int seatno = seat.number();
    // Slot 0 is a filler so that seat numbers 1 to 4 index the names directly.
    static const std::array<const char*, 5> names = {"", "你", "下家", "對家", "上家"};
    return seatno >= 1 && seatno <= 4 ? names[static_cast<size_t>(seatno)] : "";
}

// Names the tile for a discard alone; the other calls stay short enough for a bubble.
std::string callout(const SeenAction& a) {
    switch (a.action) {
        case SeatAction::draw:
            return "摸牌";
        case SeatAction::flower:
            return "補花";
        case SeatAction::kong:
            return "槓!";
        case SeatAction::pong:
            return "碰!";
        case SeatAction::chow:
            return "上!";
        case SeatAction::ready:
            return "聽!";
        case SeatAction::discard:
            return "打 " + cantoneseName(Tile(a.tile));
    }
    // Every enumerator returns above, so this is reached only by a value outside the enumeration.
    return "";
}

std::string logLine(const SeenAction& a) {
    const std::string who = seatName(Seat(a.seat)) + " ";
    switch (a.action) {
        case SeatAction::draw:
            return who + "摸牌";
        case SeatAction::flower:
            return who + "補花 " + cantoneseName(Tile(a.tile));
        case SeatAction::kong:
            return who + "槓 " + cantoneseName(Tile(a.tile));
        case SeatAction::pong:
            return who + "碰 " + cantoneseName(Tile(a.tile));
        case SeatAction::chow:
            return who + "上 " + cantoneseName(Tile(a.tile));
        case SeatAction::ready:
            return who + "聽牌";
        case SeatAction::discard:
            return who + "打 " + cantoneseName(Tile(a.tile));
    }
    return "";
}

}  // namespace hk
