#include "app/mixer_audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hk::app {
namespace {

namespace fs = std::filesystem;

// A clip of the game's own kind: 16-bit mono PCM at 22050 Hz, `seconds` long.
void writeWav(const fs::path& file, double seconds) {
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i % 50) * 400));
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() /
              ("hk_sounds_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Sound" / "2");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::vector<std::string> warnings;
};

// A long session plays every seat's voice sooner or later: the loaded clips stay within the
// budget, a clip let go plays again when asked for, and one that cannot be read is said once.
TEST_F(MixerAudioTest, LoadedClipsStayWithinTheBudgetAndPlayAgain) {
    // About 3.5 MB in the device's format; the sixteen channels playing at once hold far less
    // than the budget, so that clips can always be let go.
    constexpr int kClips = 80;
    for (int k = 0; k < kClips; ++k)
        writeWav(dir / "Sound" / "2" / (std::to_string(k) + ".wav"), 0.25);
    MixerAudio audio(dir.string(), [&](const std::string& w) { warnings.push_back(w); });
    ASSERT_FALSE(audio.silent());
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < kClips; ++k) {
            audio.playOneShot("Sound/2/" + std::to_string(k));
            EXPECT_GT(audio.lastLevel(true), 0) << "clip " << k << " round " << round;
            EXPECT_LE(audio.loadedBytes(), MixerAudio::kKeptBytes);
        }
    EXPECT_GT(audio.loadedBytes(), MixerAudio::kKeptBytes / 2);
    audio.playOneShot("Sound/2/missing");
    audio.playOneShot("Sound/2/missing");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(audio.played().size(), size_t(2 * kClips + 2));
}

// A quiet device rests and opens again for the next clip, which plays as before.
TEST_F(MixerAudioTest, QuietDeviceRestsAndWakesForTheNextClip) {
    writeWav(dir / "Sound" / "2" / "1.wav", 0.3);
    MixerAudio audio(dir.string(), [&](const std::string& w) { warnings.push_back(w); });
    audio.playOneShot("Sound/2/1");
    audio.idle(100);
    audio.idle(100 + MixerAudio::kRestSeconds);
    EXPECT_FALSE(audio.resting()) << "a clip still playing keeps the device";
    SDL_Delay(600);  // the silent driver plays in real time
    audio.idle(200);
    audio.idle(200 + MixerAudio::kRestSeconds / 2);
    EXPECT_FALSE(audio.resting());
    audio.idle(200 + MixerAudio::kRestSeconds);
    EXPECT_TRUE(audio.resting());
    EXPECT_EQ(audio.loadedBytes(), 0u);
    EXPECT_FALSE(audio.silent());
    audio.playOneShot("Sound/2/1", 0.5f);
    EXPECT_FALSE(audio.resting());
    EXPECT_EQ(audio.lastLevel(true), 64);
    EXPECT_GT(audio.loadedBytes(), 0u);
    EXPECT_TRUE(warnings.empty());
}

// The device opens on a thread of its own after the game has started: the clips asked for
// before it opened, and while it opens, play once it is open, at the volumes asked for.
TEST_F(MixerAudioTest, ClipsAskedForBeforeTheDeviceOpensPlayOnceItIs) {
    writeWav(dir / "Sound" / "2" / "1.wav", 0.3);
    writeWav(dir / "Sound" / "tap.wav", 0.1);
    auto warn = [&](const std::string& w) { warnings.push_back(w); };
    {
        MixerAudio audio(dir.string(), warn, MixerAudio::Opening::Later);
        audio.playOneShot("Sound/2/1", 0.5f);
        audio.openMeanwhile();
        audio.playOneShot("Sound/tap");
        EXPECT_FALSE(audio.silent());
        EXPECT_EQ(audio.lastLevel(true), 64);
        EXPECT_EQ(audio.lastLevel(false), 128);
        EXPECT_GT(audio.loadedBytes(), 0u);
        EXPECT_EQ(audio.played().size(), 2u);
    }
    // Asked about before its opening began, the device opens then.
    MixerAudio asked(dir.string(), warn, MixerAudio::Opening::Later);
    asked.playOneShot("Sound/tap", 0.5f);
    EXPECT_FALSE(asked.silent());
    EXPECT_EQ(asked.lastLevel(false), 64);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace hk::app
