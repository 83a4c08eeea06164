#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hk::app {

// What the command line asks of the game.
struct AppOptions {
    int mode = 4;                  // table mode 1..9
    bool modeGiven = false;        // --mode asks for the table straight away
    std::optional<uint64_t> seed;  // none: chosen from the clock
    std::string storePath;         // empty: the store's default path
    std::string assetDir;          // empty: the generated pictures and sounds
    std::string sceneDir;          // empty: the scene definitions of the source tree
    std::string scene;             // the scene opened first; empty: the start menu if there is
                                   // one and no mode was given, else the table
    std::string scriptPath;        // steps to run in the window
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool verbose = false;  // the log on the terminal too
    bool help = false, version = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace hk::app
