#pragma once

#include <string>

namespace hk {

// The game's data folder of an installed program: "<program's folder>/../share/hkmahjong",
// when it holds the scene definitions; empty for a program in a build tree.
std::string installedDataDir();

#ifdef HKMJ_ASSET_DIR
// The folder with the scene definitions ("scenes/") and the game's tables ("data/"): the
// installed one, else the source tree's assets/.
inline std::string gameDataDir() {
    std::string installed = installedDataDir();
    return installed.empty() ? std::string(HKMJ_ASSET_DIR) : installed;
}
#endif

}  // namespace hk
