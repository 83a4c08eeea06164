#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.hpp"

struct Mix_Chunk;

namespace hk::app {

struct MixerLibrary;

// One-shot clips through SDL2_mixer, loaded from <asset dir>/<clip>.wav on first use and kept
// while they fit in kKeptBytes; past that the clips played longest ago (and not playing) are let
// go and loaded again when next asked for (a file of a few dozen kilobytes). The seats' voices
// alone come to over 20 MB of heap in the device's format, which a long session would otherwise
// gather. While nothing has played for kRestSeconds the device rests (closed: its thread no
// longer wakes the processor many times a second) and opens again for the next clip. When no
// sound device can be opened the game runs silently (one warning says so); the
// clips played are still recorded like the headless Audio does.
//
// SDL_mixer, with the two dozen libraries it brings (synthesizers, sound servers), is loaded
// when the device is opened, not when the program starts. The device may open on a thread of
// its own (`openMeanwhile`): opening one can take a tenth of a second and more (a sound server
// to reach, a driver that waits for a card that is not there). Clips asked for until it is
// open start as soon as it is.
class MixerAudio : public Audio {
  public:
    enum class Opening { Now, Later };
    // With Opening::Later the device opens on `openMeanwhile`.
    MixerAudio(std::string assetDir, const std::function<void(const std::string&)>& warn,
               Opening opening = Opening::Now);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device on a thread of its own. SDL starts no other subsystem meanwhile: the
    // window is open by then.
    void openMeanwhile();
    void playOneShot(const std::string& clip, float volume = 1.0f) override;
    // Waits until the device is open (or known not to open), opening it now if its opening
    // has not begun.
    bool silent() {
        settle(true);
        return !open_;
    }
    // Called often with the wall-clock time in seconds: a quiet device goes to rest.
    void idle(double now);
    bool resting() const { return resting_; }
    // Longer than the quiet between the computer seats' discards at the normal speed (about
    // 1.5 s), so that the device does not close and open again between their calls.
    static constexpr double kRestSeconds = 2;
    // The player's volumes, 0..100: the seats' voices ("Sound/0/" to "Sound/3/") and every
    // other sound. They apply from the next clip on.
    void setVolumes(int voicePercent, int effectsPercent);
    // The mixer's volume (0..128) for the last voice clip and the last other clip started;
    // -1 before the first, 0 for one not played because its volume is 0.
    int lastLevel(bool voice) {
        settle(true);
        return voice ? lastVoiceLevel_ : lastEffectsLevel_;
    }
    // Bytes of sound of the clips loaded now (the heap holds somewhat more).
    size_t loadedBytes() const { return loadedBytes_; }
    static constexpr size_t kKeptBytes = size_t(2) << 20;

  private:
    void open();
    // True once the device's opening has ended (waiting for it when asked to); the clips
    // waiting for it then start.
    bool settle(bool wait);
    void start(const std::string& clip, float volume);
    Mix_Chunk* chunk(const std::string& clip);
    void letGoOfOldClips(const Mix_Chunk* keep);
    void rest();
    bool wake();

    std::string assetDir_;
    std::function<void(const std::string&)> warn_;
    const MixerLibrary* mix_ = nullptr;  // SDL_mixer's functions, once loaded
    bool open_ = false;
    bool settled_ = false;
    std::thread opening_;
    std::atomic<bool> openingEnded_{false};
    std::vector<std::pair<std::string, float>> waiting_;  // clips asked for before it opened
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
