#include "platform/scheduler.hpp"

#include <algorithm>

namespace hk {

Scheduler::Routine& Scheduler::reserve(double seconds, const SceneObject* owner) {
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = uint32_t(routines_.size());
        routines_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Routine& routine = routines_[slot];
    routine.owner = owner;
    routine.live = true;
    ++live_;
    due_.push_back(Due{now_ + std::max(0.0, seconds), seq_++, slot});
    std::push_heap(due_.begin(), due_.end(), later);
    return routine;
}

uint64_t Scheduler::everyFrame(const SceneObject* owner, Fn fn) {
    uint64_t id = ++seq_;
    frames_.push_back(Frame{id, owner, std::move(fn)});
    return id;
}

void Scheduler::cancelFrame(uint64_t id) {
    for (auto& f : frames_)
        if (f.id == id) f.fn = nullptr;
}

void Scheduler::cancelOwner(const SceneObject* owner) {
    for (Routine& r : routines_)
        if (r.live && r.owner == owner) {
            r.fn = nullptr;
            r.live = false;
            --live_;
        }
    dropCancelledEarliest();
    for (auto& f : frames_)
        if (f.owner == owner) f.fn = nullptr;
}

Scheduler::Due Scheduler::popEarliest() {
    std::pop_heap(due_.begin(), due_.end(), later);
    Due first = due_.back();
    due_.pop_back();
    freeSlots_.push_back(first.slot);
    return first;
}

void Scheduler::dropCancelledEarliest() {
    while (!due_.empty() && !routines_[due_.front().slot].live) popEarliest();
}

double Scheduler::nextDue() const { return due_.empty() ? now_ : due_.front().at; }

void Scheduler::advanceTo(double t, const std::function<void()>& afterEach) {
    while (!due_.empty() && due_.front().at <= t) {
        Due first = popEarliest();
        Routine& routine = routines_[first.slot];
        now_ = std::max(now_, first.at);
        Fn fn = std::move(routine.fn);
        routine.live = false;
        --live_;
        dropCancelledEarliest();
        if (fn) fn();
        if (afterEach) afterEach();
    }
    now_ = std::max(now_, t);
}

bool Scheduler::runNext(const std::function<void()>& afterEach) {
    if (due_.empty()) return false;
    advanceTo(due_.front().at, afterEach);
    return true;
}

void Scheduler::runFrame() {
    // Callbacks added during the pass run from the next frame on.
    size_t n = frames_.size();
    for (size_t i = 0; i < n && i < frames_.size(); ++i) {
        if (!frames_[i].fn) continue;
        Fn fn = frames_[i].fn;
        fn();
    }
    std::erase_if(frames_, [](const Frame& f) { return !f.fn; });
}

}  // namespace hk
