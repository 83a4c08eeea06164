#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "notation/hand_notation.hpp"
#include "table/rules/fan_checks.hpp"
#include "table/rules/fan_items.hpp"
#include "table/rules/player.hpp"
#include "table/rules/tiles.hpp"

// Compact winning hands for the fan tests, in the hand notation of the tools.
//
// Groups: a type letter, then the group's faces as digits and a kind letter (p dots, s bamboo,
// m characters, z honours: 1z..4z east..north, 5z 中 6z 發 7z 白), e.g. "P1p" pong of 1 dots,
// "C234s" chow of bamboo, "J7z" (or "J77z") pair of white dragons. Types: K concealed kong, A
// added kong, E exposed kong, P pong, C chow, J pair. Groups before "|" are the open melds in the
// order made; after it the concealed groups, where a trailing ' marks the group the winning
// discard completed.
//
// Tiles (special hands): the hand as the notation writes it, e.g. "1199p55s11z", winning tile
// last; successive copies of a face get successive tile ids.
namespace hk::fantest {

// Hands out tile ids so that no physical tile is used twice.
class TileSupply {
  public:
    int take(int faceindex) {
        int& copies = used_[static_cast<size_t>(faceindex - 1)];
        if (copies == 4) throw std::invalid_argument("a fifth copy of a face");
        return (faceindex - 1) * 4 + copies++;
    }

  private:
    std::array<int, 34> used_{};
};

inline std::vector<int> tiles(std::string_view text) { return tileIds(text); }

inline int groupType(char c) {
    switch (c) {
        case 'K':
            return 1;
        case 'A':
            return 2;
        case 'E':
            return 3;
        case 'P':
            return 4;
        case 'C':
            return 5;
        case 'J':
            return 6;
        default:
            throw std::invalid_argument(std::string("unknown group ") + c);
    }
}

// The face indexes of a group's faces, "123p" or "7z".
inline std::vector<int> groupFaces(std::string_view written) {
    if (written.size() < 2 || written.find_first_not_of("0123456789") != written.size() - 1)
        throw std::invalid_argument(
            "a group is written as its type, digits and a kind letter, "
            "as in P5z: " +
            std::string(written));
    std::vector<int> faces;
    for (size_t k = 0; k + 1 < written.size(); ++k)
        faces.push_back(faceIndexOf(std::string{written[k], written.back()}));
    return faces;
}

// Fills winarray and openlist of the record from the group notation.
inline void writeGroups(player& p, std::string_view text) {
    TileSupply supply;
    bool melds = text.find('|') != std::string_view::npos;
    size_t row = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty()) continue;
        if (token == "|") {
            melds = false;
            continue;
        }
        if (row == p.winarray.size()) throw std::invalid_argument("more than five groups");
        const int type = groupType(token[0]);
        const bool wonOnDiscard = token.back() == '\'';
        const std::vector<int> faces =
            groupFaces(token.substr(1, token.size() - 1 - (wonOnDiscard ? 1 : 0)));
        const int first = (faces[0] - 1) * 4;
        WinRow& g = p.winarray[row++];
        g = {type, tileKind(first), melds ? (type == 1 ? 1 : 0) : (wonOnDiscard ? 0 : 1), 0, 0, 0,
             0};
        std::vector<int> meld;
        if (type == 5) {
            if (faces.size() != 3) throw std::invalid_argument("a chow needs three tiles");
            for (int k = 0; k < 3; ++k) {
                g[3 + k] = tileFace((faces[k] - 1) * 4);
                meld.push_back(supply.take(faces[k]));
            }
        } else {
            if (!std::all_of(faces.begin(), faces.end(), [&](int f) { return f == faces[0]; }))
                throw std::invalid_argument("give one tile number");
            const int size = type == 6 ? 2 : type == 4 ? 3 : 4;
            for (int k = 0; k < size; ++k) {
                if (k < 4) g[3 + k] = tileFace(first);
                meld.push_back(supply.take(faces[0]));
            }
        }
        if (melds) p.openlist.push_back(meld);
    }
}

// A win: the hand, how it was won and what the table knows. Seat 2 wins; seat 4 discarded.
struct Win {
    std::string groups{};  // ordinary hands
    std::string hand{};    // special hands (splisten above 0)
    int splisten = 0;
    int selfdraw = 0;
    int laststep = 0;
    std::vector<int> flowers = {140};  // flower 1: not the seat's own
    int poswind = 2;
    int boss = 3;
    int loseplayer = 4;
    bool wallempty = false;
    std::vector<int> listen{};
    int listenind = 0;
    int hkorgd = 1;
    int activecard = 0;                      // the winning tile
    std::vector<int> discards = {1};         // seat 4's discards: one copy of the default tile
    std::vector<std::vector<int>> melds3{};  // seat 3's open melds
};

constexpr int kWinner = 2;

// The four seats and the context of one win; the context points into the seats.
class Table {
  public:
    explicit Table(const Win& w) {
        player& p = winner();
        writeGroups(p, w.groups);
        if (!w.hand.empty()) p.handlist = tiles(w.hand);
        p.splisten = w.splisten;
        p.flowerlist = w.flowers;
        p.poswind = w.poswind;
        p.listenlist = w.listen;
        p.listenind = w.listenind;
        seats_[3].throwlist = w.discards;
        seats_[2].openlist = w.melds3;
        context.wind = Wind(1);
        context.boss = Seat(w.boss);
        context.activeplayer = Seat(kWinner);
        context.loseplayer = Seat(w.loseplayer);
        context.laststep = w.laststep;
        context.activecard = Tile(w.activecard);
        context.wallempty = w.wallempty;
        context.rules = RuleSet(w.hkorgd);
        for (int s = 0; s < 4; ++s) context.seats[s] = &seats_[s];
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    player& winner() { return seats_[kWinner - 1]; }
    const player& winner() const { return seats_[kWinner - 1]; }

    FanContext context;

  private:
    std::array<player, 4> seats_{player(Seat(1)), player(Seat(2)), player(Seat(3)),
                                 player(Seat(4))};
};

// The identifiers of the items that apply.
template <size_t N>
std::set<std::string> applied(const std::array<int, N>& items,
                              const std::array<FanItem, N>& table) {
    std::set<std::string> out;
    for (size_t i = 1; i < N; ++i)
        if (items[i]) out.insert(std::string(table[i].code));
    return out;
}

}  // namespace hk::fantest
