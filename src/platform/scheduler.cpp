/*
 * Keeps timed routines in an array sorted by due time, between first_ and end_, and per-frame
 * callbacks in a separate list. Running takes from the front, which leaves free slots that
 * makeRoom reclaims and insertAt reuses. Callables sit in calls_, with freed slots recycled
 * through freeCalls_; runDue in the header runs the routines and moves the clock.
 */
#include "platform/scheduler.hpp"

namespace hk {

uint64_t Scheduler::everyFrame(const SceneObject* owner, Fn fn) {
    uint64_t id = ++lastFrameId_;
    frames_.push_back(Frame{id, owner, std::move(fn)});
    return id;
}

void Scheduler::cancelFrame(uint64_t id) {
    // Cleared, not erased: runFrame may be walking the list by index, and it removes the empty
    // entries after its pass.
    for (auto& f : frames_)
        if (f.id == id) f.fn = nullptr;
}

void Scheduler::makeRoom() {
    if (end_ < capacity_) return;
    Routine* const slots = waiting_.get();
    if (first_ > 0) {
        // Routines ran from the front while others kept coming: close up.
        std::copy(slots + first_, slots + end_, slots);
        end_ -= first_;
        first_ = 0;
        return;
    }
    const size_t grown = std::max<size_t>(16, 2 * capacity_);
    auto larger = std::make_unique<Routine[]>(grown);
    std::copy(slots, slots + end_, larger.get());
    waiting_ = std::move(larger);
    capacity_ = grown;
}

void Scheduler::insertAt(size_t at, const Routine& r) {
    Routine* const slots = waiting_.get();
    if (at == first_ && first_ > 0) {
        slots[--first_] = r;
        return;
    }
    std::copy_backward(slots + at, slots + end_, slots + end_ + 1);
    slots[at] = r;
    ++end_;
}

void Scheduler::placeAmong(const Routine& r) {
    makeRoom();
    // The strict comparison keeps equal times in the order started: a 2 placed among 1, 2, 2, 3
    // lands after both 2s, while placeBeforeLater puts it before them.
    size_t at = end_;
    while (at > first_ && waiting_[at - 1].at > r.at) --at;
    insertAt(at, r);
}

void Scheduler::placeBeforeLater(const Routine& r) {
    makeRoom();
    size_t at = first_;
    while (at < end_ && waiting_[at].at < r.at) ++at;
    insertAt(at, r);
}

void Scheduler::runCall(uint64_t slot) {
    // Out of its slot first: the call may start routines, which may take the slot.
    Fn fn = std::move(calls_[slot]);
    calls_[slot] = nullptr;
    freeCalls_.push_back(slot);
    if (fn) fn();
}

void Scheduler::cancelOwner(const SceneObject* owner) {
    Routine* const from = waiting_.get() + first_;
    Routine* const ended = std::remove_if(from, from + pending(), [this, owner](const Routine& r) {
        if (r.owner != owner) return false;
        if (!r.step) {
            // What the callable holds goes with it.
            calls_[r.arg] = nullptr;
            freeCalls_.push_back(r.arg);
        }
        return true;
    });
    end_ = static_cast<size_t>(ended - waiting_.get());
    if (first_ == end_) first_ = end_ = 0;
    // A step held in hand is not in the list, so clearing the flag is what tells runDue to drop
    // it.
    if (holding_ && held_ == owner) holding_ = false;
    for (auto& f : frames_)
        if (f.owner == owner) f.fn = nullptr;
}

void Scheduler::advanceTo(double t, const std::function<void()>& afterEach) {
    runDue([t] { return t; },
           [&afterEach] {
               if (afterEach) afterEach();
           });
    now_ = std::max(now_, t);
}

bool Scheduler::runNext(const std::function<void()>& afterEach) {
    if (pending() == 0) return false;
    advanceTo(waiting_[first_].at, afterEach);
    return true;
}

void Scheduler::runFrame() {
    // Callbacks added during the pass run from the next frame on.
    size_t n = frames_.size();
    for (size_t i = 0; i < n && i < frames_.size(); ++i) {
        if (!frames_[i].fn) continue;
        // A copy, since the callback may cancel itself or add others, which would empty or move
        // the entry while it runs.
        Fn fn = frames_[i].fn;
        fn();
    }
    std::erase_if(frames_, [](const Frame& f) { return !f.fn; });
}

}  // namespace hk
