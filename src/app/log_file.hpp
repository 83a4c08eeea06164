#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace hk::app {

// The game's log lines in a file that cannot grow without bound: once it passes `maxBytes` it
// is moved aside to NAME.1 (the one before to NAME.2, and so on up to `keep` old files) and
// begun anew, at the start and while the game runs.
class LogFile {
  public:
    explicit LogFile(std::string path, uint64_t maxBytes = 1 << 20, int keep = 2);

    // "$XDG_STATE_HOME/hkmahjong/hkmahjong.log", or "~/.local/state/hkmahjong/hkmahjong.log";
    // empty when neither place can be named.
    static std::string defaultPath();

    // Creates the folder and opens the file for appending; false with the reason in `error`.
    bool open(std::string& error);
    // One line, with the local time before it. Nothing happens while the file is not open.
    void write(const std::string& line);
    const std::string& path() const { return path_; }

  private:
    void rotate();

    std::string path_;
    uint64_t maxBytes_;
    int keep_;
    std::ofstream out_;
    uint64_t size_ = 0;
};

}  // namespace hk::app
