#pragma once

#include <array>
#include <string>
#include <vector>

namespace hk {

// One fortune stick: class, grade or story title, and the four verse lines, each cell written
// top to bottom (one character per line).
using StickRow = std::array<std::string, 6>;
using StickTable = std::vector<StickRow>;

inline constexpr int kStickCount = 293;

// Path of the stick table under an asset directory.
std::string stickTablePath(const std::string& assetDir);
// Reads the stick table from "<assetDir>/data/allsharp.json": an object whose "rows" hold 293
// rows of six texts. Throws std::runtime_error naming the file when it is missing or malformed.
StickTable loadStickTable(const std::string& assetDir);

}  // namespace hk
