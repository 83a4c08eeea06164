#pragma once

// The words of the table as types, so that the compiler tells a seat from a face. Each wraps the
// number the game is specified with (tile id 0..143, face index 1..34, seat 1..4, wind 1..4,
// rule-set code `hkorgd` 1..5), which stays what the stored fields, the scenes and the tools'
// output hold; the types name it where it is passed around.

#include <compare>

namespace hk {

// One physical tile: its id 0..143, the row of the tile table and the index of its piece.
class Tile {
  public:
    constexpr explicit Tile(int id) : id_(id) {}
    constexpr int id() const { return id_; }
    constexpr bool isFlower() const { return id_ >= 136; }
    friend constexpr auto operator<=>(Tile, Tile) = default;

  private:
    int id_;
};

// What a tile shows: the face index 1..34 (tile id / 4 + 1). It names the tile pictures
// ("Pic/UI/" and the index) and the waiting faces of a ready hand.
class Face {
  public:
    constexpr explicit Face(int index) : index_(index) {}
    constexpr int index() const { return index_; }
    // The first of the face's four tiles; the others follow it.
    constexpr Tile firstTile() const { return Tile((index_ - 1) * 4); }
    friend constexpr auto operator<=>(Face, Face) = default;

  private:
    int index_;
};

constexpr Face faceOf(Tile tile) { return Face(tile.id() / 4 + 1); }

// A seat 1..4; seat 1 is the human. Turn order is 1, 2, 3, 4, 1.
class Seat {
  public:
    constexpr explicit Seat(int number) : number_(number) {}
    constexpr int number() const { return number_; }
    constexpr bool isHuman() const { return number_ == 1; }
    constexpr Seat next() const { return Seat(number_ % 4 + 1); }
    friend constexpr auto operator<=>(Seat, Seat) = default;

  private:
    int number_;
};

inline constexpr Seat kHumanSeat{1};
// No seat: where the table's field holds 0, as the discarder of a self-drawn win.
inline constexpr Seat kNoSeat{0};

// A wind 1..4, east, south, west, north: the wind tile of face number wind - 1.
class Wind {
  public:
    constexpr explicit Wind(int number) : number_(number) {}
    constexpr int number() const { return number_; }
    constexpr Face face() const { return Face(27 + number_); }
    friend constexpr auto operator<=>(Wind, Wind) = default;

  private:
    int number_;
};

// The wind of `seat` while `dealer` deals: the dealer has east, the seats after him in turn
// order north, west and south.
constexpr Wind seatWind(Seat seat, Seat dealer) {
    return Wind((dealer.number() - seat.number() + 4) % 4 + 1);
}

// The rules a table plays by, made from its rule-set code `hkorgd` (1..5, from the table mode):
// 1 and 2 score the Hong Kong items, 3 and 4 add the Guangdong items, 5 the third table's too.
class RuleSet {
  public:
    constexpr explicit RuleSet(int hkorgd) : hkorgd_(hkorgd) {}
    constexpr int hkorgd() const { return hkorgd_; }
    // The Guangdong items count, and with them the special ready hands.
    constexpr bool scoresGuangdong() const { return hkorgd_ >= 3; }
    // Only the Hong Kong items count, capped at 13 fan.
    constexpr bool scoresHongKongOnly() const { return !scoresGuangdong(); }
    constexpr bool scoresThird() const { return hkorgd_ >= 5; }
    // The tables whose computer seats claim everything they may and discard by the keep-score
    // policy; the others collect a suit.
    constexpr bool claimsEverything() const { return hkorgd_ == 1 || hkorgd_ == 3; }
    friend constexpr auto operator<=>(RuleSet, RuleSet) = default;

  private:
    int hkorgd_;
};

// The kind of a group in the group table `winarray` (column 0) and of a meld.
enum class GroupKind : int {
    concealedKong = 1,
    addedKong = 2,
    exposedKong = 3,
    pong = 4,
    chow = 5,
    pair = 6,
};

constexpr int code(GroupKind kind) { return static_cast<int>(kind); }

}  // namespace hk
