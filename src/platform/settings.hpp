#pragma once

#include <string>

namespace hk {

// How long the table waits between the computer seats' actions: the waits are scaled, the order
// of events is not, so a seed replays the same game at every speed.
enum class ComputerSpeed { normal, fast, instant };

// The factor on the table's waits: 1, 0.5 or 0.
double waitScale(ComputerSpeed speed);

// Who plays the computer seats: the table's own policies, or the stronger opt-in one.
enum class ComputerStrength { normal, strong };

// The player's preferences, kept in settings.json beside "tv_url" (the voice and the frame rate
// belong to the progress store). Defaults are what a fresh install has.
struct PlayerSettings {
    int voiceVolume = 100;    // 0..100, the seats' voice clips
    int effectsVolume = 100;  // 0..100, every other sound
    ComputerSpeed computerSpeed = ComputerSpeed::normal;
    bool fullscreen = false;
    bool secondClickDiscard = false;  // a click raises a tile, a second click on it discards
    ComputerStrength computerStrength = ComputerStrength::normal;
    bool discardHints = false;  // the table shows which discards keep the hand nearest to ready
    int recordsKept = 1000;     // 1..100000 hand records kept in the progress database
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

}  // namespace hk
