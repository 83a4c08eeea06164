// A tile piece's flight: the arc it shows, its timing, and the one arrival report to the table.

#include "pieces_table.hpp"

namespace hk {
namespace {

TEST_F(PiecesTable, AFlightShowsSixArcPointsThenLandsAndReportsOnce) {
    const struct {
        const char* name;
        Vec3 from, to;
        float heights[6];
    } cases[] = {
        {"ten apart", {0, 2, 0}, {10, 3, 0}, {3, 8.76f, 11.64f, 11.64f, 8.76f, 3}},
        {"straight up", {5, 0, 5}, {5, 20, 5}, {20, 20, 20, 20, 20, 20}},
    };
    SceneObject& trace = *runtime->scene().find("Trace");
    const Vec3 away{99, 99, 99};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Arrival code 4 moves the last-discard marker onto the tile in play; with no active
        // seat no claim step follows, so the marker shows each report and nothing else.
        table->turn.activeplayer = 0;
        table->turn.activecard = 0;
        trace.setPosition(away);
        piece(0).setPosition(c.from);
        const double began = runtime->scheduler().now();

        box(0).drawmove(c.to, Arrival::discard);
        for (int i = 0; i < 6; ++i) {
            const float t = i / 5.0f;
            EXPECT_NEAR(piece(0).position().x, c.from.x + (c.to.x - c.from.x) * t, 1e-4) << i;
            EXPECT_NEAR(piece(0).position().y, c.heights[i], 1e-4) << i;
            EXPECT_NEAR(piece(0).position().z, c.from.z + (c.to.z - c.from.z) * t, 1e-4) << i;
            EXPECT_EQ(trace.position(), away) << "reported before landing, at point " << i;
            runtime->advance(0.08);
        }
        EXPECT_EQ(piece(0).position(), c.to);
        EXPECT_EQ(trace.position(), c.to);
        EXPECT_NEAR(runtime->scheduler().now() - began, 0.48, 1e-9);

        trace.setPosition(away);
        runtime->advance(2);
        EXPECT_EQ(trace.position(), away) << "a flight reports once";
    }
}

// The points are the arc's formula to the last bit, whichever way the tile flies (the three
// coordinates are worked out side by side).
TEST_F(PiecesTable, AFlightsPointsAreTheArcsFormulaExactly) {
    const struct {
        Vec3 from, to;
    } cases[] = {{{-30.25f, 1.8f, 21.5f}, {12.5f, 4.6f, -33.1f}},
                 {{47, 4.6f, -9.7f}, {-0.3f, -2.05f, 40.5f}}};
    for (const auto& c : cases) {
        piece(0).setPosition(c.from);
        box(0).drawmove(c.to, Arrival::discard);
        const float peak = 4 * box(0).heightmax;
        for (int i = 0; i < BoxPosition::kPathPoints; ++i) {
            const float t = static_cast<float>(i) / 5.0f;
            const Vec3 expected{c.from.x + (c.to.x - c.from.x) * t, c.to.y + peak * t * (1 - t),
                                c.from.z + (c.to.z - c.from.z) * t};
            EXPECT_EQ(box(0).posarray[i], expected) << i;
        }
    }
}

TEST_F(PiecesTable, ANewFlightReplacesOneUnderWaySoTheTileArrivesOnce) {
    SceneObject& trace = *runtime->scene().find("Trace");
    const Vec3 away{99, 99, 99}, first{10, 3, 0}, second{-20, 3, 5};
    table->turn.activeplayer = 0;
    table->turn.activecard = 0;
    trace.setPosition(away);
    piece(0).setPosition({0, 3, 0});

    box(0).drawmove(first, Arrival::discard);
    runtime->advance(0.16);
    box(0).drawmove(second, Arrival::discard);
    runtime->advance(0.40);
    EXPECT_EQ(trace.position(), away) << "the replaced flight reported";
    runtime->advance(0.10);
    EXPECT_EQ(piece(0).position(), second);
    EXPECT_EQ(trace.position(), second);
}

}  // namespace
}  // namespace hk
