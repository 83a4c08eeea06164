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

void Scheduler::cancelOwner(const SceneObject* owner) {
    std::erase_if(waiting_, [owner](const Routine& r) { return r.owner == owner; });
    for (auto& f : frames_)
        if (f.owner == owner) f.fn = nullptr;
}

void Scheduler::advanceTo(double t, const std::function<void()>& afterEach) {
    while (!waiting_.empty() && waiting_.back().at <= t) {
        Routine& next = waiting_.back();
        now_ = std::max(now_, next.at);
        // Out of the list before it runs: it may start routines and end others.
        if (next.step) {
            const Step step = next.step;
            void* const target = next.target;
            const uint64_t arg = next.arg;
            waiting_.pop_back();
            step(target, arg);
        } else {
            Fn fn = std::move(next.fn);
            waiting_.pop_back();
            if (fn) fn();
        }
        if (afterEach) afterEach();
    }
    now_ = std::max(now_, t);
}

bool Scheduler::runNext(const std::function<void()>& afterEach) {
    if (waiting_.empty()) return false;
    advanceTo(waiting_.back().at, afterEach);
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
