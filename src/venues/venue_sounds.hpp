#pragma once

#include <array>
#include <string>

namespace hk {

// The three venue clips, in the order every venue loads them.
enum VenueSound { kSoundCash = 0, kSoundCorrect = 1, kSoundError = 2 };
inline const std::array<std::string, 3> kVenueSounds{"Sound/cash", "Sound/corr", "Sound/err"};

}  // namespace hk
