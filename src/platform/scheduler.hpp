#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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
        place(Routine{dueIn(seconds), owner, nullptr, nullptr, keepCall(std::forward<F>(fn))});
    }
    // Run step(target, arg) `seconds` from now, and again as many seconds after each run as it
    // answers (a negative number: done), with the arg it answers. The form of the many short
    // steps, such as the points of a piece's flight: one routine from the first step to the
    // last, which makes and destroys no callable object. The next run is placed once the step
    // has returned, as a routine it started last would be.
    struct Next {
        double seconds;
        uint64_t arg;
    };
    static constexpr Next kDone{-1, 0};
    using Step = Next (*)(void* target, uint64_t arg);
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
    size_t pending() const { return end_ - first_; }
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
        runDue([this, horizon] { return now_ + horizon; }, afterEach);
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
    // The callable goes straight into its slot: made there from a lambda, or moved in once.
    template <class F>
    uint64_t keepCall(F&& fn) {
        if (freeCalls_.empty()) {
            calls_.emplace_back(std::forward<F>(fn));
            return calls_.size() - 1;
        }
        const uint64_t slot = freeCalls_.back();
        freeCalls_.pop_back();
        calls_[slot] = std::forward<F>(fn);
        return slot;
    }
    void runCall(uint64_t slot);
    // The routines waiting are waiting_[first_, end_), earliest first. Only a few wait at any
    // time (a tile's flight step, a bubble's timer, the table's next step) and a new routine is
    // nearly always the latest, so a sorted list costs less than a heap, and a cancelled
    // routine leaves at once. A new routine goes after every routine due by its time, which
    // was started earlier and so runs first. The usual case, the latest routine with room for
    // it, stays in line; the rest (room made, a place found among the others) is out of line.
    bool goesLast(double at) const {
        return end_ < capacity_ && (end_ == first_ || waiting_[end_ - 1].at <= at);
    }
    void place(const Routine& r) {
        if (goesLast(r.at)) [[likely]]
            waiting_[end_++] = r;
        else
            placeAmong(r);
    }
    void placeAmong(const Routine& r);
    // Room for one more routine at the end of the list, and a routine put in at a place.
    void makeRoom();
    void insertAt(size_t at, const Routine& r);
    // Runs the routines in order while the earliest is due by dueBy() (asked anew each time),
    // with afterEach() after every run. A routine is out of the list before it runs: it may
    // start routines and end others.
    //
    // A step that runs again before anything else waiting (a flight's next point) would come
    // straight back to the head of the list: it is kept in hand while afterEach runs and run on
    // from there, which saves about a fifth of what each point of a flight costs. Ended with its
    // owner meanwhile, it stops; routines started meanwhile take their places around it as they
    // would have had it waited in the list. A run of the list from within afterEach (none does
    // so today) keeps its steps in the list, so that one step at most is in hand.
    template <class DueBy, class After>
    void runDue(const DueBy& dueBy, const After& afterEach) {
        while (pending() > 0 && waiting_[first_].at <= dueBy()) {
            // The fields are read one by one: a copy of the whole routine would go through the
            // stack.
            const Routine& first = waiting_[first_];
            const Step step = first.step;
            const SceneObject* const owner = first.owner;
            void* const target = first.target;
            uint64_t arg = first.arg;
            now_ = std::max(now_, first.at);
            if (++first_ == end_) first_ = end_ = 0;
            if (!step) {
                runCall(arg);
                afterEach();
                continue;
            }
            for (;;) {
                const Next next = step(target, arg);
                if (!(next.seconds >= 0)) {
                    afterEach();
                    break;
                }
                const double at = now_ + next.seconds;  // not earlier than now: no clamp
                arg = next.arg;
                if (!comesFirst(at) || holding_) {
                    place(Routine{at, owner, step, target, arg});
                    afterEach();
                    break;
                }
                held_ = owner;
                holding_ = true;
                afterEach();
                if (!holding_) break;  // its owner ended
                holding_ = false;
                // Routines started meanwhile for its time come after it.
                if (!(pending() == 0 || waiting_[first_].at >= at) || !(at <= dueBy())) {
                    placeBeforeLater(Routine{at, owner, step, target, arg});
                    break;
                }
                now_ = at;
            }
        }
    }
    // Whether a routine placed now for `at` would run before every routine waiting.
    bool comesFirst(double at) const { return pending() == 0 || waiting_[first_].at > at; }
    // A routine started before every routine waiting that is due at its time or later.
    void placeBeforeLater(const Routine& r);

    struct Frame {
        uint64_t id;
        const SceneObject* owner;
        Fn fn;
    };
    double now_ = 0;
    // The owner of the step kept in hand while afterEach runs, and whether it is in hand.
    const SceneObject* held_ = nullptr;
    bool holding_ = false;
    uint64_t lastFrameId_ = 0;
    std::unique_ptr<Routine[]> waiting_;
    size_t first_ = 0, end_ = 0, capacity_ = 0;
    std::vector<Fn> calls_;
    std::vector<uint64_t> freeCalls_;
    std::vector<Frame> frames_;
};

}  // namespace hk
