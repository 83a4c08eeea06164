#pragma once

#include <string>

#include "platform/settings.hpp"

namespace hk {

// The player's settings in a JSON file of keys shared with others ("tv_url", and whatever a
// later version adds). Keys: "voice_volume", "effects_volume" (0..100), "computer_speed"
// ("normal", "fast", "instant"), "fullscreen", "second_click_discard" (true or false),
// "records_kept" (1..100000 hand records).
class SettingsFile {
  public:
    // An empty path keeps nothing: loading gives the defaults, saving does nothing.
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // "$XDG_CONFIG_HOME/hkmahjong/settings.json", or "~/.config/hkmahjong/settings.json"; empty
    // when neither place can be named.
    static std::string defaultPath();

    // The settings of the file. A missing file gives the defaults; one that cannot be read, is
    // a folder or is not a JSON object gives the defaults too, and `note` says so, naming the
    // file. A value of the wrong kind or out of range falls back to its default (numbers are
    // clamped) and is named in `note`.
    PlayerSettings load(std::string& note) const;

    // Writes the settings into the file as it is on disk now, every other key kept. A file that
    // is not JSON is first moved aside to NAME.broken, so that nothing of it is lost; `note`
    // says so. False, with the reason in `note`, when the file cannot be written.
    bool save(const PlayerSettings& settings, std::string& note) const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace hk
