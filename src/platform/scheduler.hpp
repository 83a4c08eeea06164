#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace hk {

class SceneObject;

// Timed routines and per-frame callbacks, each owned by a scene object and ended with it.
// The clock is driven from outside: headless runs jump straight to the next due routine, the
// window advances it by wall time. Routines due at the same time run in the order started.
class Scheduler {
  public:
    using Fn = std::function<void()>;

    double now() const { return now_; }

    // Run fn once, `seconds` from now.
    template <class F>
    void after(double seconds, const SceneObject* owner, F&& fn) {
        // The routine is made in its slot, straight from the caller's callable.
        reserve(seconds, owner).fn = std::forward<F>(fn);
    }
    // Run fn on every frame until the owner ends or the returned id is cancelled.
    uint64_t everyFrame(const SceneObject* owner, Fn fn);
    void cancelFrame(uint64_t id);
    // End every routine and frame callback of the owner.
    void cancelOwner(const SceneObject* owner);

    // Number of timed routines waiting.
    size_t pending() const { return live_; }
    // Due time of the earliest routine; only meaningful when pending() > 0.
    double nextDue() const;

    // Move the clock to `t` (never backwards), running every routine due by then in order.
    // `afterEach` runs after every routine (the runtime applies scene loads there).
    void advanceTo(double t, const std::function<void()>& afterEach = {});
    // Jump to the earliest routine and run it (and any due at the same instant). False if none.
    bool runNext(const std::function<void()>& afterEach = {});
    // Run the per-frame callbacks once.
    void runFrame();
    size_t frameCallbacks() const { return frames_.size(); }

  private:
    // A routine waits in `routines_` (its slot is reused once it has run) and is ordered by
    // `due_`, a binary heap of (time, start order). A cancelled routine leaves its heap entry
    // behind, skipped when it comes up; the earliest entry is always a live one.
    struct Due {
        double at;
        uint64_t seq;
        uint32_t slot;
    };
    struct Routine {
        const SceneObject* owner = nullptr;
        Fn fn;
        bool live = false;
    };
    static bool later(const Due& a, const Due& b) {
        return a.at != b.at ? a.at > b.at : a.seq > b.seq;
    }
    Routine& reserve(double seconds, const SceneObject* owner);
    Due popEarliest();
    void dropCancelledEarliest();

    struct Frame {
        uint64_t id;
        const SceneObject* owner;
        Fn fn;
    };
    double now_ = 0;
    uint64_t seq_ = 0;
    std::vector<Due> due_;
    std::vector<Routine> routines_;
    std::vector<uint32_t> freeSlots_;
    size_t live_ = 0;
    std::vector<Frame> frames_;
};

}  // namespace hk
