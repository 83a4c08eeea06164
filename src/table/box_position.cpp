#include "table/box_position.hpp"

#include <array>
#include <cstring>
#include <utility>

#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "table/allcsrd.hpp"

namespace hk {

void BoxPosition::start() {
    clickable = 0;
    heightmax = 9;
    // The table shares the scene with its pieces, so one lookup serves every flight and tap.
    table_ = &findBehaviour<AllCsrd>(platform().scene(), "AllCard");
}

AllCsrd& BoxPosition::table() const { return *table_; }

namespace {

// The path's points as fractions of the way, for the usual number of points: the same values as
// worked out per point (i / (n - 1)), without a division for each.
constexpr std::array<float, BoxPosition::kPathPoints> kUsualFractions = [] {
    std::array<float, BoxPosition::kPathPoints> t{};
    for (int i = 0; i < BoxPosition::kPathPoints; ++i)
        t[i] = static_cast<float>(i) / static_cast<float>(BoxPosition::kPathPoints - 1);
    return t;
}();

// A point's x, height and z worked out side by side, each lane as the single number would be:
// base + slope * t * factor, where the height's factor is 1 - t (its arc is peak * t * (1 - t))
// and x's and z's is 1, which leaves slope * t exactly as it is.
using Lanes = float __attribute__((vector_size(16)));
struct UsualPoint {
    alignas(16) std::array<float, 4> t, factor;
};
constexpr std::array<UsualPoint, BoxPosition::kPathPoints> kUsualPoints = [] {
    std::array<UsualPoint, BoxPosition::kPathPoints> points{};
    for (int i = 0; i < BoxPosition::kPathPoints; ++i) {
        const float t = kUsualFractions[i];
        points[i] = {{t, t, t, t}, {1, 1 - t, 1, 1}};
    }
    return points;
}();

Lanes lanes(const std::array<float, 4>& values) {
    Lanes v;
    std::memcpy(&v, values.data(), sizeof v);
    return v;
}

Vec3 point(const Lanes& p) { return {p[0], p[1], p[2]}; }

}  // namespace

void BoxPosition::drawmove(Vec3 targetp, Arrival forwhat) {
    const Vec3 from = object().position();
    const float dx = targetp.x - from.x;
    const float dz = targetp.z - from.z;
    const bool moves = dx != 0 || dz != 0;
    // The arc's base is the target's height from the first point on; it peaks halfway. The
    // fields are read once: each point written could otherwise have changed them.
    const int points = thelength;
    const float peak = moves ? 4 * heightmax : 0;
    if (points == kPathPoints) {
        const Lanes base = {from.x, targetp.y, from.z, 0};
        const Lanes slope = {dx, peak, dz, 0};
        // Written out point by point: a loop over the six points costs about as much in its
        // counting as in its arithmetic.
        const auto writePoints = [&]<size_t... I>(std::index_sequence<I...>) {
            ((posarray[I] =
                  point(base + slope * lanes(kUsualPoints[I].t) * lanes(kUsualPoints[I].factor))),
             ...);
        };
        writePoints(std::make_index_sequence<kPathPoints>{});
    } else {
        for (int i = 0; i < points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(points - 1);
            posarray[i] = {from.x + dx * t, targetp.y + peak * t * (1 - t), from.z + dz * t};
        }
    }
    nextmove = forwhat;
    finalpos = targetp;
    ++flight_;
    nowmoving(0);
}

void BoxPosition::nowmoving(int stepi) {
    if (stepi < thelength) {
        object().setPosition(posarray[stepi]);
        platform().scheduler.afterStep(kStepSeconds, &object(), &BoxPosition::stepOn, this,
                                       uint64_t{flight_} << 32 | static_cast<uint32_t>(stepi + 1));
        return;
    }
    land();
}

// Out of line: the steps, a hundred times more frequent, then need no registers saved for the
// table's whole turn that follows a landing.
[[gnu::noinline]] void BoxPosition::land() {
    object().setPosition(finalpos);
    table().resopne(nextmove);
}

// The rest of a flight, one routine that shows the next point (nowmoving's steps worked out
// here, without a routine for each) until it lands; a flight replaced since ends here.
Scheduler::Next BoxPosition::stepOn(void* piece, uint64_t flightAndStep) {
    BoxPosition& box = *static_cast<BoxPosition*>(piece);
    if (static_cast<unsigned>(flightAndStep >> 32) != box.flight_) return Scheduler::kDone;
    const int stepi = static_cast<int>(flightAndStep & 0xffffffffu);
    if (stepi < box.thelength) {
        box.object().setPosition(box.posarray[stepi]);
        return {kStepSeconds, flightAndStep + 1};
    }
    box.land();
    return Scheduler::kDone;
}

void BoxPosition::onTap() {
    AllCsrd& t = table();
    if (clickable != 1 || t.turn.player1turn != 1) return;
    // Melded pieces and pieces gone back to the wall may still be marked clickable: only the
    // piece that really stands at its hand position counts.
    player& human = t.seat(kHumanSeat);
    if (orderinhand < 0 || orderinhand >= static_cast<int>(human.handlist.size())) return;
    const int tile = human.handlist[orderinhand];
    if (t.wall.allcards[tile] != &object()) return;

    clickable = 0;
    t.turn.player1turn = 0;
    t.buttondisable();

    if (human.listenind == 1) {
        const std::vector<int>* chosen = nullptr;
        for (const auto& option : t.options.forlisten) {
            if (!option.empty() && option[0] == t.wall.allcardarray[tile][0]) {
                chosen = &option;
                break;
            }
        }
        if (chosen) {
            human.listenlist.assign(chosen->begin() + 1, chosen->end());
            human.listenind = 2;
        } else {
            human.splisten = 0;
            human.listenind = 0;
            human.listenlist.clear();
        }
    }
    t.playerthrowcard(orderinhand);
}

}  // namespace hk
