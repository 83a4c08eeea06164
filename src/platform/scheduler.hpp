#pragma once

#include <algorithm>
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
        place(Routine{dueIn(seconds), owner, nullptr, nullptr, keepCall(Fn(std::forward<F>(fn)))});
    }
    // Run step(target, arg) once, `seconds` from now: the form of the many short steps (each
    // point of a piece's flight), which makes and destroys no callable object.
    using Step = void (*)(void* target, uint64_t arg);
    void afterStep(double seconds, const SceneObject* owner, Step step, void* target,
                   uint64_t arg) {
        place(Routine{dueIn(seconds), owner, step, target, arg});
    }
    // Run fn on every frame until the owner ends or the returned id is cancelled.
    uint64_t everyFrame(const SceneObject* owner, Fn fn);
    void cancelFrame(uint64_t id);
    // End every routine and frame callback of the owner.
    void cancelOwner(const SceneObject* owner);

    // Number of timed routines waiting.
    size_t pending() const { return waiting_.size() - first_; }
    // Due time of the earliest routine; only meaningful when pending() > 0.
    double nextDue() const { return pending() == 0 ? now_ : waiting_[first_].at; }

    // Move the clock to `t` (never backwards), running every routine due by then in order.
    // `afterEach` runs after every routine (the runtime applies scene loads there).
    void advanceTo(double t, const std::function<void()>& afterEach = {});
    // Jump to the earliest routine and run it (and any due at the same instant). False if none.
    bool runNext(const std::function<void()>& afterEach = {});
    // Jump from routine to routine while the next is due within `horizon` of the clock, with
    // afterEach() after every one: as runNext in a loop, without a callable per routine.
    template <class After>
    void runWhileDueWithin(double horizon, After&& afterEach) {
        while (pending() > 0 && waiting_[first_].at <= now_ + horizon) {
            runFirst();
            afterEach();
        }
    }
    // Run the per-frame callbacks once.
    void runFrame();
    size_t frameCallbacks() const { return frames_.size(); }

  private:
    // A routine is a step and its arguments, or (no step) the callable kept in slot `arg`:
    // plain data, so that keeping the routines in order moves a few bytes.
    struct Routine {
        double at;
        const SceneObject* owner;
        Step step;
        void* target;
        uint64_t arg;
    };
    double dueIn(double seconds) const { return now_ + std::max(0.0, seconds); }
    uint64_t keepCall(Fn fn);
    void runCall(uint64_t slot);
    // The routines waiting are waiting_[first_...], earliest first. Only a few wait at any time
    // (a tile's flight step, a bubble's timer, the table's next step) and a new routine is
    // nearly always the latest, so a sorted list costs less than a heap, and a cancelled
    // routine leaves at once. A new routine goes after every routine due by its time, which
    // was started earlier and so runs first.
    void place(const Routine& r) {
        if (pending() == 0 || waiting_.back().at <= r.at)
            waiting_.push_back(r);
        else
            placeAmong(r);
    }
    void placeAmong(const Routine& r);
    // Out of the list before it runs: it may start routines and end others.
    void runFirst() {
        const Routine next = waiting_[first_++];
        if (first_ == waiting_.size()) {
            waiting_.clear();
            first_ = 0;
        } else if (first_ >= kCompactFrom && 2 * first_ >= waiting_.size()) {
            // A long timer kept waiting while many short ones come and go.
            waiting_.erase(waiting_.begin(),
                           waiting_.begin() + static_cast<std::ptrdiff_t>(first_));
            first_ = 0;
        }
        now_ = std::max(now_, next.at);
        if (next.step)
            next.step(next.target, next.arg);
        else
            runCall(next.arg);
    }
    static constexpr size_t kCompactFrom = 64;

    struct Frame {
        uint64_t id;
        const SceneObject* owner;
        Fn fn;
    };
    double now_ = 0;
    uint64_t lastFrameId_ = 0;
    std::vector<Routine> waiting_;
    size_t first_ = 0;
    std::vector<Fn> calls_;
    std::vector<uint64_t> freeCalls_;
    std::vector<Frame> frames_;
};

}  // namespace hk
