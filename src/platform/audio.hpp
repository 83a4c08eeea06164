#pragma once

#include <string>
#include <vector>

namespace hk {

// One-shot sound clips by resource path ("Sound/0/12", "Sound/cash"), played without waiting.
class Audio {
  public:
    virtual ~Audio() = default;
    virtual void playOneShot(const std::string& clip, float volume = 1.0f);

    struct Played {
        std::string clip;
        float volume;
        double time;
    };
    // Everything played so far (headless runs and tests read it).
    const std::vector<Played>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    double clock = 0;  // set by the runtime so records carry the time

  protected:
    std::vector<Played> played_;
};

}  // namespace hk
