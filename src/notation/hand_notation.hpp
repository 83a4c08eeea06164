#pragma once

// The hand notation of the hkmj commands and the tests. Tiles are digits followed by a kind letter:
// p dots (kind 0), s bamboo (kind 1), m characters (kind 2), z honours (1z..4z the winds, 5z 中, 6z
// 發, 7z 白), f flowers (1f..8f, tile ids 136..143); "123p" is 1p 2p 3p. Claimed melds stand in
// square brackets ("[555m]" pong, "[345m]" chow, "[5555m]" kong), concealed kongs in parentheses
// ("(1111s)"), and "+" marks the drawn or winning tile ("+4p"). Spaces are free between tiles.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "table/rules/vocabulary.hpp"

namespace hk {

// Text that is not a hand: what is wrong and the 1-based character position where it is.
class NotationError : public std::runtime_error {
  public:
    NotationError(const std::string& what, size_t position);
    size_t position() const { return position_; }

  private:
    size_t position_;
};

enum class MeldKind { pong, chow, kong, concealedkong };

struct WrittenMeld {
    MeldKind kind = MeldKind::pong;
    std::vector<int> tiles;  // tile ids in the order written; a chow's claimed tile is the last
};

struct WrittenHand {
    std::vector<int> concealed;  // tile ids in the order written, without the marked tile
    std::optional<int> marked;   // the tile after "+"
    std::vector<WrittenMeld> melds;
    std::vector<int> flowers;  // in the order written

    // The concealed tiles in ascending order with the marked tile last, as a seat holds them.
    std::vector<int> handlist() const;
    // How many copies of face index `face` the hand uses (melds included).
    int copiesOf(Face face) const;
};

// Reads a hand, giving each face its copies in the order written (tile id 4(f-1) first). Throws
// NotationError for anything that is not a hand: an unknown character, a digit no kind allows,
// digits without a kind letter, a fifth copy of a face or a flower written twice, a meld that is
// not a pong, chow or kong, a second "+".
WrittenHand parseHand(std::string_view text);

// The face index 1..34 of one face written as in "5p" or "7z" (白). Throws NotationError for
// anything else, a flower included.
int faceIndexOf(std::string_view face);

// The tile ids of a run of tiles such as "111p 23p 55z", in the order written, each repeat of a
// face taking its next copy. Refused as parseHand refuses, and when the text holds a meld, a "+"
// or a flower.
std::vector<int> tileIds(std::string_view text);

// "5m", "1z", "3f": a face index 1..34, or a tile id 0..143.
std::string faceName(Face face);
std::string tileName(Tile tile);
// Face indexes as names, one space between.
std::string faceNames(const std::vector<int>& faces);

// "ordinary", "thirteen orphans", "seven pairs" or "unrelated tiles": a special ready-hand code.
const char* handKindName(int splisten);

}  // namespace hk
