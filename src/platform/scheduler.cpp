#include "platform/scheduler.hpp"

namespace hk {

uint64_t Scheduler::everyFrame(const SceneObject* owner, Fn fn) {
    uint64_t id = ++lastFrameId_;
    frames_.push_back(Frame{id, owner, std::move(fn)});
    return id;
}

void Scheduler::cancelFrame(uint64_t id) {
    for (auto& f : frames_)
        if (f.id == id) f.fn = nullptr;
}

uint64_t Scheduler::keepCall(Fn fn) {
    if (freeCalls_.empty()) {
        calls_.push_back(std::move(fn));
        return calls_.size() - 1;
    }
    const uint64_t slot = freeCalls_.back();
    freeCalls_.pop_back();
    calls_[slot] = std::move(fn);
    return slot;
}

void Scheduler::placeAmong(const Routine& r) {
    size_t at = waiting_.size();
    while (at > first_ && waiting_[at - 1].at > r.at) --at;
    if (at == first_ && first_ > 0)
        waiting_[--first_] = r;
    else
        waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(at), r);
}

void Scheduler::runCall(uint64_t slot) {
    // Out of its slot first: the call may start routines, which may take the slot.
    Fn fn = std::move(calls_[slot]);
    calls_[slot] = nullptr;
    freeCalls_.push_back(slot);
    if (fn) fn();
}

void Scheduler::cancelOwner(const SceneObject* owner) {
    const auto ended = std::remove_if(waiting_.begin() + static_cast<std::ptrdiff_t>(first_),
                                      waiting_.end(), [this, owner](const Routine& r) {
                                          if (r.owner != owner) return false;
                                          if (!r.step) {
                                              // What the callable holds goes with it.
                                              calls_[r.arg] = nullptr;
                                              freeCalls_.push_back(r.arg);
                                          }
                                          return true;
                                      });
    waiting_.erase(ended, waiting_.end());
    if (first_ == waiting_.size()) {
        waiting_.clear();
        first_ = 0;
    }
    for (auto& f : frames_)
        if (f.owner == owner) f.fn = nullptr;
}

void Scheduler::advanceTo(double t, const std::function<void()>& afterEach) {
    while (pending() > 0 && waiting_[first_].at <= t) {
        runFirst();
        if (afterEach) afterEach();
    }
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
        Fn fn = frames_[i].fn;
        fn();
    }
    std::erase_if(frames_, [](const Frame& f) { return !f.fn; });
}

}  // namespace hk
