/*
 * Works out the table at a given step by applying the record's events from the first one on to an
 * empty view. Nothing is kept between calls, so stepping back is the same as asking for a smaller
 * number of steps. `nextTurnOf` finds a step count that can be handed to `viewAt`.
 */
#include "records/table_view.hpp"

#include <algorithm>

namespace hk::records {

namespace {

// Removes one matching entry; a tile that is not there leaves the row unchanged.
void takeOut(std::vector<int>& from, int tile) {
    const auto at = std::find(from.begin(), from.end(), tile);
    if (at != from.end()) from.erase(at);
}

// A replacement draw does not count, so a turn that goes on after a flower or a kong is not taken
// for a new one.
bool beginsTurn(const HandEvent& e) {
    return e.kind == "draw" || e.kind == "pong" || e.kind == "chow" || e.kind == "kong";
}

}  // namespace

TableView viewAt(const HandRecord& record, size_t steps) {
    TableView v;
    const size_t n = std::min(steps, record.events.size());
    for (size_t k = 0; k < n; ++k) {
        const HandEvent& e = record.events[k];
        const bool seated = e.seat >= 1 && e.seat <= 4;
        // Null for an event without a seat from 1 to 4. The branches that use `s` test it first; a
        // deal or a reshuffle does not need it.
        SeatView* s = seated ? &v.seats[static_cast<size_t>(e.seat - 1)] : nullptr;
        const int tile = e.tiles.empty() ? -1 : e.tiles.front();
        if (e.kind == "deal") {
            v.dealer = e.seat;
            v.wall = 144;
            for (size_t i = 0; i < 4; ++i) {
                v.seats[i] = SeatView{};
                v.seats[i].hand = e.hands[i];
                v.seats[i].flowers = e.flowers[i];
                // Hands of 14, 13, 13 and 13 tiles with 3 flowers leave 144 - 53 - 3 = 88.
                v.wall -= static_cast<int>(e.hands[i].size() + e.flowers[i].size());
            }
        } else if (s && (e.kind == "draw" || e.kind == "replacement")) {
            // Sorting before the push puts the previous drawn tile in its place and leaves the new
            // one last.
            std::sort(s->hand.begin(), s->hand.end());
            s->hand.push_back(tile);
            --v.wall;
        } else if (s && e.kind == "flower") {
            // The wall is not touched here: the tile drawn instead has its own "replacement"
            // event, which lowers the count.
            takeOut(s->hand, tile);
            s->flowers.push_back(tile);
        } else if (s && e.kind == "discard") {
            takeOut(s->hand, tile);
            std::sort(s->hand.begin(), s->hand.end());
            s->discards.push_back(tile);
        } else if (s && (e.kind == "pong" || e.kind == "chow" || e.kind == "kong") &&
                   !e.tiles.empty()) {
            // The claimed tile comes last in the event. For a pong of 5, 6, 7 from seat 2, tiles 5
            // and 6 leave the claimer's hand and 7 leaves seat 2's discards.
            for (size_t i = 0; i + 1 < e.tiles.size(); ++i) takeOut(s->hand, e.tiles[i]);
            if (e.from >= 1 && e.from <= 4)
                takeOut(v.seats[static_cast<size_t>(e.from - 1)].discards, e.tiles.back());
            s->melds.push_back(e.tiles);
        } else if (s && e.kind == "concealedkong") {
            for (int t : e.tiles) takeOut(s->hand, t);
            s->melds.push_back(e.tiles);
        } else if (s && e.kind == "addedkong" && !e.tiles.empty()) {
            // The added tile is last, and the first three must equal the earlier pong in the same
            // order for that meld to be replaced.
            takeOut(s->hand, e.tiles.back());
            for (auto& meld : s->melds)
                if (meld.size() == 3 && std::equal(meld.begin(), meld.end(), e.tiles.begin()))
                    meld = e.tiles;
        } else if (s && e.kind == "ready") {
            s->ready = true;
        } else if (e.kind == "reshuffle") {
            for (SeatView& seat : v.seats) seat.discards.clear();
            v.wall = static_cast<int>(e.tiles.size());
        } else if (s && e.kind == "win" && !e.selfDraw && tile >= 0) {
            // The winning discard (or robbed kong tile) joins the winner's hand.
            if (e.from >= 1 && e.from <= 4) {
                SeatView& loser = v.seats[static_cast<size_t>(e.from - 1)];
                takeOut(loser.discards, tile);
                // For a robbed kong, a meld 8, 9, 10, 11 goes back to 8, 9, 10 when the winning
                // tile is 11.
                for (auto& meld : loser.melds)
                    if (meld.size() == 4 && meld.back() == tile) meld.pop_back();
            }
            // The test keeps a tile already in the hand from being shown twice.
            if (std::find(s->hand.begin(), s->hand.end(), tile) == s->hand.end())
                s->hand.push_back(tile);
        }
        v.actor = seated ? e.seat : 0;
    }
    return v;
}

size_t nextTurnOf(const HandRecord& record, size_t from, Seat seat) {
    // `k` counts steps, so its last event is `k - 1`. From step 5 the search starts at event 5,
    // and a hit there returns 6, the view that includes it.
    for (size_t k = from + 1; k <= record.events.size(); ++k) {
        const HandEvent& e = record.events[k - 1];
        if (e.seat == seat.number() && beginsTurn(e)) return k;
    }
    return from;
}

}  // namespace hk::records
