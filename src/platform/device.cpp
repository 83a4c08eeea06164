/*
 * Implements the seeded generator's float draws and repositioning, the local date, a bounded log
 * and the check on web addresses. The generator's place is its seed plus a count of raw draws, and
 * openUrl records only what webAddressProblem passes.
 */
#include "platform/device.hpp"

#include <cctype>
#include <ctime>
#include <utility>

namespace hk {

float Random::rangef(float lo, float hi) {
    // The top 53 bits divided by 2^53 - 1, so both ends can come out. Takes one raw draw.
    double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(lo + (hi - lo) * unit);
}

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
    draws_ = 0;
}

void Random::restore(uint64_t seed, uint64_t draws) {
    // The engine cannot step back. At draw 500, a restore to 700 on the same seed discards 200;
    // one to 300 reseeds, which zeroes draws_, and discards 300.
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

// At 20000 lines the oldest 10000 go together, so the rest are shifted once in many calls and not
// on each one.
void Device::log(std::string line) {
    // Long headless runs log a lot; only the recent lines are kept in memory.
    if (log_.size() >= 20000) log_.erase(log_.begin(), log_.begin() + 10000);
    log_.push_back(std::move(line));
    if (logSink) logSink(log_.back());
}

bool Device::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    opened_.push_back(url);
    return true;
}

WebAddressProblem webAddressProblem(const std::string& url) {
    if (url.empty()) return WebAddressProblem::Empty;
    // Unsigned, so that bytes from 0x80 up do not count as negative and fall under 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return WebAddressProblem::SpaceOrControl;
    size_t colon = url.find("://");
    // Without "://" the scheme stays empty and is refused below, so `colon` is a real position
    // from there on.
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return WebAddressProblem::NotHttp;
    size_t hostStart = colon + 3;
    std::string authority = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
    // Drops user information: "u@h:80" becomes "h:80", and the host is then "h".
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // An IPv6 host stands in brackets; a port follows a colon.
    bool bracketed = !authority.empty() && authority.front() == '[';
    // An unclosed bracket gives npos + 1, which is 0, hence an empty host and NoHost.
    std::string host =
        authority.substr(0, bracketed ? authority.find(']') + 1 : authority.find(':'));
    if (host.empty() || host == "[]") return WebAddressProblem::NoHost;
    return WebAddressProblem::None;
}

std::string_view describe(WebAddressProblem problem) {
    switch (problem) {
        case WebAddressProblem::None:
            return "it is a web address";
        case WebAddressProblem::Empty:
            return "it is empty";
        case WebAddressProblem::SpaceOrControl:
            return "it holds a space or a control character";
        case WebAddressProblem::NotHttp:
            return "it is not an http or https address";
        case WebAddressProblem::NoHost:
            return "it names no host";
    }
    return "";
}

bool isWebAddress(const std::string& url) {
    return webAddressProblem(url) == WebAddressProblem::None;
}

}  // namespace hk
