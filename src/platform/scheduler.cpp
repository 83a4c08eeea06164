#include "platform/scheduler.hpp"

#include <algorithm>

namespace hk {

void Scheduler::after(double seconds, const SceneObject* owner, Fn fn) {
    timed_.emplace(std::make_pair(now_ + std::max(0.0, seconds), seq_++),
                   Timed{owner, std::move(fn)});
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
    std::erase_if(timed_, [owner](const auto& entry) { return entry.second.owner == owner; });
    for (auto& f : frames_)
        if (f.owner == owner) f.fn = nullptr;
}

double Scheduler::nextDue() const { return timed_.empty() ? now_ : timed_.begin()->first.first; }

void Scheduler::advanceTo(double t, const std::function<void()>& afterEach) {
    while (!timed_.empty() && timed_.begin()->first.first <= t) {
        auto first = timed_.begin();
        now_ = std::max(now_, first->first.first);
        Fn fn = std::move(first->second.fn);
        timed_.erase(first);
        if (fn) fn();
        if (afterEach) afterEach();
    }
    now_ = std::max(now_, t);
}

bool Scheduler::runNext(const std::function<void()>& afterEach) {
    if (timed_.empty()) return false;
    advanceTo(timed_.begin()->first.first, afterEach);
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
