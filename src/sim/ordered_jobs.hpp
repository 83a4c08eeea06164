#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace hk::sim {

// Runs work(0) .. work(count - 1) on up to `jobs` threads and hands each result to `emit` in
// index order, on the calling thread, as soon as it and every one before it are done: the
// output is the same as that of one thread doing them in turn. At most `ahead` results wait
// to be emitted at any time. The first exception of a work item is rethrown here once the
// threads have stopped.
template <class Result>
void runInOrder(size_t count, int jobs, const std::function<Result(size_t)>& work,
                const std::function<void(Result&)>& emit, size_t ahead = 0) {
    if (jobs <= 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) {
            Result r = work(i);
            emit(r);
        }
        return;
    }
    if (ahead == 0) ahead = 4 * size_t(jobs);
    std::mutex lock;
    std::condition_variable changed;
    std::map<size_t, Result> done;
    size_t next = 0, emitted = 0;
    bool stop = false;
    std::exception_ptr failure;

    auto worker = [&] {
        std::unique_lock held(lock);
        for (;;) {
            changed.wait(held, [&] { return stop || next >= count || next < emitted + ahead; });
            if (stop || next >= count) return;
            size_t i = next++;
            held.unlock();
            std::optional<Result> r;
            std::exception_ptr error;
            try {
                r.emplace(work(i));
            } catch (...) {
                error = std::current_exception();
            }
            held.lock();
            if (error) {
                if (!failure) failure = error;
                stop = true;
            } else {
                done.emplace(i, std::move(*r));
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs && size_t(t) < count; ++t) threads.emplace_back(worker);

    std::unique_lock held(lock);
    while (emitted < count) {
        changed.wait(held, [&] { return stop || done.count(emitted) > 0; });
        if (stop) break;
        Result r = std::move(done.at(emitted));
        done.erase(emitted);
        held.unlock();
        try {
            emit(r);
        } catch (...) {
            held.lock();
            if (!failure) failure = std::current_exception();
            stop = true;
            break;
        }
        held.lock();
        ++emitted;
        changed.notify_all();
    }
    stop = true;
    changed.notify_all();
    held.unlock();
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace hk::sim
