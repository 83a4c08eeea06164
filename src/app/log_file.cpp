/*
 * Appends time-stamped lines to a file and keeps count of its bytes, so that the limit is checked
 * without asking the file system on each write. open() must succeed before write() has an effect;
 * both call rotate() once the limit is reached.
 */
#include "app/log_file.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace hk::app {

namespace fs = std::filesystem;

LogFile::LogFile(std::string path, uint64_t maxBytes, int keep)
    : path_(std::move(path)), maxBytes_(maxBytes), keep_(keep) {}

std::string LogFile::defaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG directory is to be ignored.
    if (state && state[0] == '/') return std::string(state) + "/hkmahjong/hkmahjong.log";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/state/hkmahjong/hkmahjong.log";
    return "";
}

bool LogFile::open(std::string& error) {
    if (path_.empty()) {
        error = "no place for a log file (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent to create. A failure here is not reported by itself; it shows
    // when the file cannot be opened.
    if (fs::path parent = fs::path(path_).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    uint64_t size = fs::is_regular_file(path_, ec) ? fs::file_size(path_, ec) : 0;
    if (ec) size = 0;
    if (size >= maxBytes_) {
        rotate();
        size = 0;
    }
    out_.open(path_, std::ios::app);
    if (!out_) {
        error = "cannot write the log file " + path_;
        return false;
    }
    size_ = size;
    return true;
}

void LogFile::rotate() {
    out_.close();
    std::error_code ec;
    // Goes from the oldest down so that no file is overwritten before it has moved: with keep_ 2,
    // NAME.1 becomes NAME.2, then NAME becomes NAME.1.
    for (int i = keep_; i >= 1; --i) {
        std::string from = i == 1 ? path_ : path_ + "." + std::to_string(i - 1);
        if (fs::exists(from, ec)) fs::rename(from, path_ + "." + std::to_string(i), ec);
    }
    if (keep_ < 1) fs::remove(path_, ec);
}

void LogFile::write(const std::string& line) {
    if (!out_.is_open()) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    out_.write(stamp, std::streamsize(n));
    out_ << line << '\n';
    out_.flush();
    size_ += n + line.size() + 1;
    // Checked after the write, so a line is never split and the file may pass the limit by part of
    // its last line.
    if (size_ >= maxBytes_) {
        rotate();
        out_.open(path_, std::ios::trunc);
        size_ = 0;
    }
}

}  // namespace hk::app
