#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "platform/device.hpp"
#include "platform/scheduler.hpp"

namespace hk {
namespace {

TEST(SchedulerTest, RunsByTimeThenStartOrderOnAVirtualClock) {
    Scheduler s;
    std::string order;
    s.after(1.0, nullptr, [&] {
        order += "b";
        s.after(0.0, nullptr, [&] { order += "d"; });  // same instant, started later
    });
    s.after(0.5, nullptr, [&] { order += "a"; });
    s.after(1.0, nullptr, [&] { order += "c"; });
    s.after(3.0, nullptr, [&] { order += "e"; });
    s.advanceTo(2.0);
    EXPECT_EQ(order, "abcd");
    EXPECT_DOUBLE_EQ(s.now(), 2.0);
    EXPECT_TRUE(s.runNext());
    EXPECT_EQ(order, "abcde");
    EXPECT_DOUBLE_EQ(s.now(), 3.0);
    EXPECT_FALSE(s.runNext());
}

TEST(SchedulerTest, ARoutineMayEndItsOwnersRoutinesAndStartNewOnes) {
    Scheduler s;
    int owner = 0, other = 0;
    auto* mine = reinterpret_cast<const SceneObject*>(&owner);
    auto* theirs = reinterpret_cast<const SceneObject*>(&other);
    std::string order;
    s.after(1, mine, [&] {
        order += "a";
        s.cancelOwner(mine);  // as when the routine destroys its own object
        s.after(1, theirs, [&] { order += "c"; });
    });
    s.after(1, mine, [&] { order += "x"; });
    s.after(1.5, theirs, [&] { order += "b"; });
    s.after(4, mine, [&] { order += "y"; });
    while (s.runNext()) {
    }
    EXPECT_EQ(order, "abc");
    EXPECT_DOUBLE_EQ(s.now(), 2.0);
}

// A step that runs again a while after each run, as a piece's flight does.
struct StepChain {
    Scheduler& s;
    std::string& order;
    char name;
    int left;
    static Scheduler::Next step(void* chain, uint64_t) {
        StepChain& c = *static_cast<StepChain*>(chain);
        if (--c.left % 100 == 0) c.order += c.name;
        return c.left > 0 ? Scheduler::Next{0.08, 0} : Scheduler::kDone;
    }
};

// Two chains keep the list from ever emptying for hundreds of routines while a long timer
// waits behind them; a routine started later for an earlier time still runs first. Ending the
// owner releases what its callables hold.
TEST(SchedulerTest, KeepsOrderThroughLongRunsAndReleasesEndedCallables) {
    Scheduler s;
    std::string order;
    s.after(100, nullptr, [&] { order += "L"; });
    StepChain a{s, order, 'a', 300}, b{s, order, 'b', 300};
    s.afterStep(0, nullptr, &StepChain::step, &a, 0);
    s.afterStep(0.04, nullptr, &StepChain::step, &b, 0);
    s.after(12, nullptr, [&] {
        order += "x";
        s.after(0, nullptr, [&] { order += "y"; });
    });
    s.runNext();
    s.after(0.01, nullptr, [&] { order += "e"; });  // due before every routine waiting
    while (s.pending() > 1) s.runNext();
    EXPECT_EQ(order, "eabxyabab");
    EXPECT_NEAR(s.now(), 0.04 + 299 * 0.08, 1e-9);
    EXPECT_DOUBLE_EQ(s.nextDue(), 100);

    int owner = 0;
    auto* mine = reinterpret_cast<const SceneObject*>(&owner);
    auto held = std::make_shared<int>(1);
    s.after(1, mine, [held] {});
    s.after(2, mine, [held] {});
    EXPECT_EQ(held.use_count(), 3);
    s.cancelOwner(mine);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(s.runNext());
    EXPECT_EQ(order, "eabxyababL");
    EXPECT_FALSE(s.runNext());
}

// A step that runs again before anything else waiting is not put back in the list between its
// runs; what runs between them (a scene load) still ends it or goes before or after it by time.
TEST(SchedulerTest, AStepKeptBetweenItsRunsStillMeetsWhatHappensThen) {
    struct Counted {
        std::string& order;
        int left;
        static Scheduler::Next step(void* self, uint64_t run) {
            Counted& c = *static_cast<Counted*>(self);
            c.order += 's';
            return --c.left > 0 ? Scheduler::Next{0.08, run + 1} : Scheduler::kDone;
        }
    };
    int owner = 0, other = 0;
    auto* mine = reinterpret_cast<const SceneObject*>(&owner);
    auto* theirs = reinterpret_cast<const SceneObject*>(&other);
    const struct {
        const char* name;
        bool endOwner;  // after the second run; else two routines start then
        const char* order;
    } cases[] = {
        {"routines started between runs", false, "ssbsasx"},
        {"owner ended between runs", true, "ssx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        std::string order;
        Counted steps{order, 4};
        int runs = 0;
        s.afterStep(0, mine, &Counted::step, &steps, 0);
        s.after(1, theirs, [&] { order += 'x'; });  // waits behind every run
        const auto between = [&] {
            if (++runs != 2) return;
            if (c.endOwner) {
                s.cancelOwner(mine);
                return;
            }
            s.after(0.08, theirs, [&] { order += 'a'; });  // due with the next run, started later
            s.after(0.04, theirs, [&] { order += 'b'; });  // due before it
        };
        s.advanceTo(0.1, between);
        EXPECT_EQ(order, "ss") << "a run due after the clock's end ran";
        s.runWhileDueWithin(10, between);
        EXPECT_EQ(order, c.order);
    }
}

TEST(SchedulerTest, FrameCallbacksEndWithTheirOwner) {
    Scheduler s;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    s.everyFrame(reinterpret_cast<const SceneObject*>(&ownerA), [&] { ++a; });
    uint64_t id = s.everyFrame(reinterpret_cast<const SceneObject*>(&ownerB), [&] { ++b; });
    s.runFrame();
    s.cancelOwner(reinterpret_cast<const SceneObject*>(&ownerA));
    s.runFrame();
    s.cancelFrame(id);
    s.runFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(s.frameCallbacks(), 0u);
}

TEST(RandomTest, SameSeedSameNumbersWithinBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(136, 144);
        EXPECT_EQ(x, b.range(136, 144));
        EXPECT_GE(x, 136);
        EXPECT_LT(x, 144);
        differs |= x != c.range(136, 144);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    // Pinned: a change of generator or of the reduction would change every replay.
    Random pinned(7);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(pinned.range(0, 100));
    EXPECT_EQ(got, (std::vector<int>{15, 50, 78, 46, 21, 28}));
    Random wide(1);
    EXPECT_EQ(wide.range(INT_MIN, INT_MAX), 1571695815);
    EXPECT_EQ(wide.range(INT_MIN, INT_MAX), -972780386);
    pinned.reseed(7);
    EXPECT_EQ(pinned.range(0, 100), 15);
}

TEST(RandomTest, RangesCoverEveryValueAndStayInBounds) {
    Random r(3);
    struct Case {
        int lo, hi;
    } cases[] = {{0, 2}, {-3, 3}, {1, 37}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
    for (auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int x = r.range(c.lo, c.hi);
            ASSERT_GE(x, c.lo);
            ASSERT_LT(x, c.hi);
            seen.insert(x);
        }
        EXPECT_EQ(seen.size(), size_t(int64_t(c.hi) - c.lo)) << c.lo << ".." << c.hi;
    }
    for (int i = 0; i < 2000; ++i) {
        float f = r.rangef(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
}

TEST(DeviceTest, TheDateCanBeFixedAndTheLogReachesItsSink) {
    Device d;
    d.setToday({1995, 1, 1});
    EXPECT_EQ(d.today(), (Date{1995, 1, 1}));
    std::vector<std::string> sunk;
    d.logSink = [&](const std::string& line) { sunk.push_back(line); };
    d.log("collided");
    EXPECT_EQ(d.logLines(), std::vector<std::string>{"collided"});
    EXPECT_EQ(sunk, std::vector<std::string>{"collided"});
}

TEST(DeviceTest, OnlyWebAddressesAreOpened) {
    Device d;
    EXPECT_TRUE(d.openUrl("https://example.org/menu"));
    EXPECT_TRUE(d.openUrl("http://example.org"));
    EXPECT_TRUE(d.openUrl("HTTPS://example.org"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x",
                            "https://a b", "https://x\n--flag", "-https://x", "https:///nohost"})
        EXPECT_FALSE(d.openUrl(bad)) << bad;
    EXPECT_EQ(d.openedUrls().size(), 3u);
}

}  // namespace
}  // namespace hk
