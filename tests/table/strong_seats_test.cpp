// The strong computer seats decide from what a seat may know: the same table with another wall
// behind the current draw and other concealed tiles in the other hands gives the same decisions.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "table/allcsrd.hpp"
#include "table/computer_seats.hpp"

namespace hk {
namespace {

struct Decisions {
    int discard = 0;
    // The claims seat 2 makes, with a tile fewer, of each discard in view.
    std::vector<int> claims;
    bool operator==(const Decisions&) const = default;
};

class StrongSeats : public ::testing::Test {
  protected:
    void SetUp() override {
        table.seats.Player1 = std::make_unique<player>(Seat(1));
        table.seats.Player2 = std::make_unique<player>(Seat(2));
        table.seats.Player3 = std::make_unique<player>(Seat(3));
        table.seats.Player4 = std::make_unique<player>(Seat(4));
        table.seats.Allplayers = {table.seats.Player1.get(), table.seats.Player1.get(),
                                  table.seats.Player2.get(), table.seats.Player3.get(),
                                  table.seats.Player4.get()};
        table.seats.seatpolicy[2] = SeatPolicy::strong;
    }

    // A hand in play: seat 2 to discard with 14 tiles, the others with 13, everybody having
    // thrown `thrown` tiles, seat 4 declared ready or not.
    void deal(std::mt19937& random, int hkorgd, int thrown, bool declared) {
        std::vector<int> wall(136);
        for (int id = 0; id < 136; ++id) wall[static_cast<size_t>(id)] = id;
        std::shuffle(wall.begin(), wall.end(), random);
        auto take = [&wall](size_t n) {
            std::vector<int> tiles(wall.end() - static_cast<long>(n), wall.end());
            wall.resize(wall.size() - n);
            return tiles;
        };
        for (int p = 1; p <= 4; ++p) {
            player& s = table.seat(Seat(p));
            s.handlist = take(p == 2 ? 14 : 13);
            std::sort(s.handlist.begin(), s.handlist.end() - 1);
            s.throwlist = take(static_cast<size_t>(thrown));
            s.listenind = p == 4 && declared ? 3 : 0;
        }
        // Seat 4 declared half way through: its later discards and the others' are in view.
        table.seats.declaredat[4].fill(thrown / 2);
        table.wall.backlist = wall;
        table.scoring.hkorgd = hkorgd;
        table.scoring.fanrequired = hkorgd == 2 ? 3 : 0;
    }

    Decisions decide() {
        Decisions d;
        d.discard = strongDiscard(seatView(table, Seat(2)));
        player& own = table.seat(Seat(2));
        const int fresh = own.handlist.back();
        own.handlist.pop_back();
        for (int from : {1, 3, 4}) {
            for (int tile : table.seat(Seat(from)).throwlist) {
                table.turn.activeplayer = from;
                table.turn.activecard = tile;
                int claim = 0;
                for (ClaimKind kind : {ClaimKind::kong, ClaimKind::pong, ClaimKind::chow}) {
                    claim = 2 * claim + (claimConsidered(table, Seat(2), kind) ? 1 : 0);
                }
                d.claims.push_back(claim);
            }
        }
        own.handlist.push_back(fresh);
        return d;
    }

    // Another wall and other concealed tiles for seats 1, 3 and 4, drawn from the same tiles.
    void reshuffleHidden(std::mt19937& random) {
        std::vector<int> hidden = table.wall.backlist;
        for (int p : {1, 3, 4}) {
            const auto& hand = table.seat(Seat(p)).handlist;
            hidden.insert(hidden.end(), hand.begin(), hand.end());
        }
        std::shuffle(hidden.begin(), hidden.end(), random);
        size_t at = 0;
        for (int p : {1, 3, 4}) {
            auto& hand = table.seat(Seat(p)).handlist;
            for (int& tile : hand) tile = hidden[at++];
            std::sort(hand.begin(), hand.end());
        }
        table.wall.backlist.assign(hidden.begin() + static_cast<long>(at), hidden.end());
    }

    AllCsrd table;
};

TEST_F(StrongSeats, DecideTheSameWhateverTheWallAndTheOtherHandsHold) {
    std::mt19937 random(5);
    int claimsSeen = 0;
    for (int k = 0; k < 60; ++k) {
        deal(random, 1 + k % 5, 2 + k % 6, k % 2 == 1);
        const Decisions before = decide();
        claimsSeen += static_cast<int>(std::count_if(before.claims.begin(), before.claims.end(),
                                                     [](int claim) { return claim != 0; }));
        for (int again = 0; again < 3; ++again) {
            reshuffleHidden(random);
            ASSERT_EQ(decide(), before) << "deal " << k;
        }
    }
    EXPECT_GT(claimsSeen, 0) << "some deals should offer a claim worth taking";
}

}  // namespace
}  // namespace hk
