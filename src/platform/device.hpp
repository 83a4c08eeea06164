#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace hk {

// The one seeded generator behind every random choice of the game.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed), seed_(seed) {}
    // Uniform integer in [lo, hi); lo when hi <= lo. In line: the shuffle takes 144 a hand.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        // Rejection sampling on the raw 64-bit output: the same numbers on every standard
        // library. A number is turned away when it lies in the last, incomplete run of `span`
        // values: its run's start, x - x % span, is then past UINT64_MAX - span. One division
        // per number.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
        uint64_t x, offset;
        do {
            x = next();
            offset = x % span;
        } while (x - offset > UINT64_MAX - span);
        return static_cast<int>(lo + static_cast<int64_t>(offset));
    }
    // Uniform float in [lo, hi].
    float rangef(float lo, float hi);
    uint64_t seed() const { return seed_; }
    void reseed(uint64_t seed);

    // Raw numbers taken since the last seeding: with the seed, the generator's exact place,
    // which a hand record keeps so that a replay deals the same wall.
    uint64_t draws() const { return draws_; }
    // Back to the place `draws` numbers after seeding with `seed`; moves forward without
    // reseeding when that place lies ahead on the same seed.
    void restore(uint64_t seed, uint64_t draws);

  private:
    uint64_t next() {
        ++draws_;
        return engine_();
    }

    std::mt19937_64 engine_;
    uint64_t seed_;
    uint64_t draws_ = 0;
};

struct Date {
    int year = 2026, month = 1, day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// Device services: date, randomness, the diagnostic log, quitting, opening a web page.
class Device {
  public:
    explicit Device(uint64_t seed = 1) : random_(seed) {}
    virtual ~Device() = default;

    Random& random() { return random_; }

    // Local calendar date; tests inject one.
    virtual Date today() const;
    void setToday(const Date& d) {
        fixedDate_ = d;
        hasFixedDate_ = true;
    }

    // Diagnostic log: kept in memory (tests read it) and passed to the sink if set.
    void log(std::string line);
    const std::vector<std::string>& logLines() const { return log_; }
    std::function<void(const std::string&)> logSink;

    // Asks the program to end after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http or https address in the desktop's browser, without a shell. Headless: only
    // recorded. Returns false (and opens nothing) for any other address.
    virtual bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Target frame rate asked for by the game (the progress object's setting).
    int targetFrameRate = 30;

  protected:
    std::vector<std::string> opened_;

  private:
    Random random_;
    Date fixedDate_{};
    bool hasFixedDate_ = false;
    std::vector<std::string> log_;
    bool quitRequested_ = false;
};

// What keeps an address from being handed to a browser. It has to be an http or https address
// (the scheme in any case) that names a host, without spaces or control characters.
enum class WebAddressProblem { None, Empty, SpaceOrControl, NotHttp, NoHost };
WebAddressProblem webAddressProblem(const std::string& url);
// The problem in a few words, for a log line ("it names no host").
std::string_view describe(WebAddressProblem problem);
bool isWebAddress(const std::string& url);

}  // namespace hk
