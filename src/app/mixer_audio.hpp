#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/audio.hpp"

struct Mix_Chunk;

namespace hk::app {

// One-shot clips through SDL2_mixer, loaded from <asset dir>/<clip>.wav on first use and kept
// while they fit in kKeptBytes; past that the clips played longest ago (and not playing) are let
// go and loaded again when next asked for (a file of a few dozen kilobytes). The seats' voices
// alone come to over 20 MB of heap in the device's format, which a long session would otherwise
// gather. While nothing has played for kRestSeconds the device rests (closed: its thread no
// longer wakes the processor many times a second) and opens again for the next clip. When no
// sound device can be opened the game runs silently (one warning says so); the
// clips played are still recorded like the headless Audio does.
class MixerAudio : public Audio {
  public:
    MixerAudio(std::string assetDir, const std::function<void(const std::string&)>& warn);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playOneShot(const std::string& clip, float volume = 1.0f) override;
    bool silent() const { return !open_; }
    // Called often with the wall-clock time in seconds: a quiet device goes to rest.
    void idle(double now);
    bool resting() const { return resting_; }
    static constexpr double kRestSeconds = 5;
    // The player's volumes, 0..100: the seats' voices ("Sound/0/" to "Sound/3/") and every
    // other sound. They apply from the next clip on.
    void setVolumes(int voicePercent, int effectsPercent);
    // The mixer's volume (0..128) for the last voice clip and the last other clip started;
    // -1 before the first, 0 for one not played because its volume is 0.
    int lastLevel(bool voice) const { return voice ? lastVoiceLevel_ : lastEffectsLevel_; }
    // Bytes of sound of the clips loaded now (the heap holds somewhat more).
    size_t loadedBytes() const { return loadedBytes_; }
    static constexpr size_t kKeptBytes = size_t(2) << 20;

  private:
    Mix_Chunk* chunk(const std::string& clip);
    void letGoOfOldClips(const Mix_Chunk* keep);
    void rest();
    bool wake();

    std::string assetDir_;
    std::function<void(const std::string&)> warn_;
    bool open_ = false;
    bool resting_ = false;
    std::optional<double> quietSince_;
    float voice_ = 1, effects_ = 1;
    int lastVoiceLevel_ = -1, lastEffectsLevel_ = -1;
    struct Loaded {
        Mix_Chunk* chunk = nullptr;  // nullptr: not loaded now
        bool unreadable = false;     // the file could not be read (said once)
        uint64_t lastUse = 0;
    };
    std::map<std::string, Loaded> chunks_;
    size_t loadedBytes_ = 0;
    uint64_t uses_ = 0;
};

}  // namespace hk::app
