#include "platform/device.hpp"

#include <ctime>

namespace hk {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Rejection sampling on the raw 64-bit output: the same numbers on every standard library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        x = next();
    } while (x >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(x % span));
}

float Random::rangef(float lo, float hi) {
    double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(lo + (hi - lo) * unit);
}

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
    draws_ = 0;
}

void Random::restore(uint64_t seed, uint64_t draws) {
    if (seed != seed_ || draws < draws_) reseed(seed);
    engine_.discard(draws - draws_);
    draws_ = draws;
}

Date Device::today() const {
    if (hasFixedDate_) return fixedDate_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Device::log(const std::string& line) {
    // Long headless runs log a lot; only the recent lines are kept in memory.
    if (log_.size() >= 20000) log_.erase(log_.begin(), log_.begin() + 10000);
    log_.push_back(line);
    if (logSink) logSink(line);
}

bool Device::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    opened_.push_back(url);
    return true;
}

bool isWebAddress(const std::string& url) {
    bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!scheme) return false;
    size_t hostStart = url.find("://") + 3;
    if (hostStart >= url.size()) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace hk
