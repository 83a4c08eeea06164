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
        const double at = now_ + std::max(0.0, seconds);
        waiting_.emplace(placeFor(at), at, owner, std::forward<F>(fn));
    }
    // Run step(target, arg) once, `seconds` from now: the form of the many short steps (each
    // point of a piece's flight), which makes and destroys no callable object.
    using Step = void (*)(void* target, uint64_t arg);
    void afterStep(double seconds, const SceneObject* owner, Step step, void* target,
                   uint64_t arg) {
        const double at = now_ + std::max(0.0, seconds);
        waiting_.emplace(placeFor(at), at, owner, Fn{})->setStep(step, target, arg);
    }
    // Run fn on every frame until the owner ends or the returned id is cancelled.
    uint64_t everyFrame(const SceneObject* owner, Fn fn);
    void cancelFrame(uint64_t id);
    // End every routine and frame callback of the owner.
    void cancelOwner(const SceneObject* owner);

    // Number of timed routines waiting.
    size_t pending() const { return waiting_.size(); }
    // Due time of the earliest routine; only meaningful when pending() > 0.
    double nextDue() const { return waiting_.empty() ? now_ : waiting_.back().at; }

    // Move the clock to `t` (never backwards), running every routine due by then in order.
    // `afterEach` runs after every routine (the runtime applies scene loads there).
    void advanceTo(double t, const std::function<void()>& afterEach = {});
    // Jump to the earliest routine and run it (and any due at the same instant). False if none.
    bool runNext(const std::function<void()>& afterEach = {});
    // Run the per-frame callbacks once.
    void runFrame();
    size_t frameCallbacks() const { return frames_.size(); }

  private:
    // The routines waiting, latest first: the next to run is the last one, and a new routine,
    // nearly always the latest, goes in at the front. Only a few wait at any time (a tile's
    // flight step, a bubble's timer, the table's next step), so keeping them in order costs less
    // than a heap, and a cancelled routine leaves at once.
    struct Routine {
        template <class F>
        Routine(double due, const SceneObject* by, F&& f)
            : at(due), owner(by), fn(std::forward<F>(f)) {}
        void setStep(Step s, void* t, uint64_t a) {
            step = s;
            target = t;
            arg = a;
        }
        double at;
        const SceneObject* owner;
        Fn fn;  // or, when set, the step
        Step step = nullptr;
        void* target = nullptr;
        uint64_t arg = 0;
    };
    // Where a routine due at `at` goes: after every routine due later and before those due by
    // then, which were started earlier and so run first.
    std::vector<Routine>::iterator placeFor(double at) {
        auto it = waiting_.begin();
        while (it != waiting_.end() && it->at > at) ++it;
        return it;
    }

    struct Frame {
        uint64_t id;
        const SceneObject* owner;
        Fn fn;
    };
    double now_ = 0;
    uint64_t lastFrameId_ = 0;
    std::vector<Routine> waiting_;
    std::vector<Frame> frames_;
};

}  // namespace hk
