/*
 * Reads and writes the player's settings as one JSON object on disk. Loading and saving both go
 * through the same reader, which sorts the file into missing, fine, unreadable or malformed, and
 * each then decides what that means: loading falls back to defaults, saving refuses, starts anew
 * or moves the old file aside. Loading checks key by key, so one bad value does not spoil the
 * others. Saving changes its own keys in the object just read and replaces the file through a
 * temporary one.
 */
#include "platform/settings_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace hk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The position of a name is the value of its enumerator: "instant" at index 2 is
// ComputerSpeed::instant. Loading casts the index to the enum and saving indexes with the enum, so
// these lists and the enums must keep the same order.
constexpr const char* kSpeedNames[] = {"normal", "fast", "instant"};
constexpr const char* kStrengthNames[] = {"normal", "strong"};

// Malformed is kept apart from unreadable because saving may move a malformed file aside and go
// on, but must leave an unreadable one alone.
enum class Read { missing, ok, unreadable, malformed };

// The file's JSON object, or why there is none.
Read readObject(const std::string& path, json& doc, std::string& why) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // A missing file gets no reason text, since it is the normal state before the first save.
    if (status.type() == fs::file_type::not_found) return Read::missing;
    if (status.type() == fs::file_type::directory) {
        why = "is a folder";
        return Read::unreadable;
    }
    // A FIFO or device would hold the game up at its first read.
    if (status.type() != fs::file_type::regular) {
        why = "is not a regular file";
        return Read::unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        // An empty file reads as nothing at all, which is no JSON object either.
        if (in && text.str().empty()) {
            why = "is empty";
            return Read::malformed;
        }
        why = "cannot be read";
        return Read::unreadable;
    }
    // With exceptions off, a syntax error yields a discarded value. That is no object either, so
    // one test catches both cases and the reason tells them apart: "{" is not JSON, while "[1]" is
    // JSON but not an object.
    doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        why = doc.is_discarded() ? "is not JSON" : "is not a JSON object";
        return Read::malformed;
    }
    return Read::ok;
}

// Leaves `out` as it was when the key is absent or not a number. The presence test comes first
// because indexing a const json with a missing key is undefined.
void readPercent(const json& doc, const char* key, int& out, std::vector<std::string>& bad) {
    if (!doc.contains(key)) return;
    const json& v = doc[key];
    if (!v.is_number()) {
        bad.push_back(key);
        return;
    }
    double d = v.get<double>();
    if (d < 0 || d > 100) bad.push_back(key);
    // Clamping comes before the conversion to int, so a huge number cannot overflow it. Adding 0.5
    // rounds to nearest: 72.6 becomes 73.1 and then 73, while 130 is clamped to 100 and stays 100.
    out = int(std::clamp(d, 0.0, 100.0) + 0.5);
}

// Unlike a percentage, a count outside lo..hi is refused rather than clamped, and `out` keeps its
// value.
void readCount(const json& doc, const char* key, int lo, int hi, int& out,
               std::vector<std::string>& bad) {
    if (!doc.contains(key)) return;
    // The range is tested as a double because the JSON integer may not fit an int: 5000000000 is
    // refused here instead of being narrowed to some other number that might pass. A fraction such
    // as 1.5 fails the integer test.
    if (!doc[key].is_number_integer() || doc[key].get<double>() < lo ||
        doc[key].get<double>() > hi) {
        bad.push_back(key);
        return;
    }
    out = doc[key].get<int>();
}

void readFlag(const json& doc, const char* key, bool& out, std::vector<std::string>& bad) {
    if (!doc.contains(key)) return;
    if (doc[key].is_boolean())
        out = doc[key].get<bool>();
    else
        bad.push_back(key);
}

}  // namespace

std::string SettingsFile::defaultPath() {
    // An unset or empty variable falls through to HOME just as a relative one does.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG directory is to be ignored.
    if (config && config[0] == '/') return std::string(config) + "/hkmahjong/settings.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.config/hkmahjong/settings.json";
    return "";
}

// Starts from the defaults and overwrites the fields whose keys hold usable values, so an absent
// key needs no handling of its own and is not reported.
PlayerSettings SettingsFile::load(std::string& note) const {
    PlayerSettings s;
    note.clear();
    if (path_.empty()) return s;
    json doc;
    std::string why;
    Read read = readObject(path_, doc, why);
    if (read == Read::missing) return s;
    if (read != Read::ok) {
        note = "settings file " + path_ + " " + why + "; using the default settings";
        return s;
    }
    std::vector<std::string> bad;
    readPercent(doc, "voice_volume", s.voiceVolume, bad);
    readPercent(doc, "effects_volume", s.effectsVolume, bad);
    if (doc.contains("computer_speed")) {
        const json& v = doc["computer_speed"];
        auto name = v.is_string() ? v.get<std::string>() : "";
        // The index found becomes the enum value: "fast" is at 1, which is ComputerSpeed::fast.
        // The match is exact, so "Fast" is reported as bad.
        auto it = std::find(std::begin(kSpeedNames), std::end(kSpeedNames), name);
        if (it != std::end(kSpeedNames))
            s.computerSpeed = ComputerSpeed(it - std::begin(kSpeedNames));
        else
            bad.push_back("computer_speed");
    }
    readFlag(doc, "fullscreen", s.fullscreen, bad);
    readFlag(doc, "second_click_discard", s.secondClickDiscard, bad);
    readFlag(doc, "discard_hints", s.discardHints, bad);
    if (doc.contains("computer_strength")) {
        const json& v = doc["computer_strength"];
        auto name = v.is_string() ? v.get<std::string>() : "";
        auto it = std::find(std::begin(kStrengthNames), std::end(kStrengthNames), name);
        if (it != std::end(kStrengthNames))
            s.computerStrength = ComputerStrength(it - std::begin(kStrengthNames));
        else
            bad.push_back("computer_strength");
    }
    readCount(doc, "records_kept", 1, 100000, s.recordsKept, bad);
    if (!bad.empty()) {
        note = "settings file " + path_ + ": bad value for";
        // The first name follows a space and later ones a comma, giving "bad value for
        // voice_volume, fullscreen".
        for (size_t i = 0; i < bad.size(); ++i) note += (i ? ", " : " ") + bad[i];
        note += "; the default is used instead";
    }
    return s;
}

// A true result can still come with a note, when a malformed file was moved aside and the new one
// was written.
bool SettingsFile::save(const PlayerSettings& s, std::string& note) const {
    note.clear();
    if (path_.empty()) return true;
    json doc = json::object();
    std::string why;
    // Reading again at each save picks up keys that others changed since loading. A missing file
    // leaves the empty object in place.
    Read read = readObject(path_, doc, why);
    if (read == Read::unreadable) {
        note = "settings file " + path_ + " " + why + "; the settings are not saved";
        return false;
    }
    std::error_code ec;
    if (read == Read::malformed) {
        // The parse left a discarded value or some other JSON kind in `doc`, which cannot take the
        // string keys set below.
        doc = json::object();
        // The move must come before the new file is written, because the final rename would
        // otherwise replace the old text.
        fs::rename(path_, path_ + ".broken", ec);
        if (ec) {
            note = "settings file " + path_ + " " + why + " and cannot be moved aside (" +
                   ec.message() + "); the settings are not saved";
            return false;
        }
        note = "settings file " + path_ + " " + why + "; moved it to " + path_ + ".broken";
    }
    doc["voice_volume"] = s.voiceVolume;
    doc["effects_volume"] = s.effectsVolume;
    doc["computer_speed"] = kSpeedNames[int(s.computerSpeed)];
    doc["fullscreen"] = s.fullscreen;
    doc["second_click_discard"] = s.secondClickDiscard;
    doc["discard_hints"] = s.discardHints;
    doc["computer_strength"] = kStrengthNames[int(s.computerStrength)];
    doc["records_kept"] = s.recordsKept;

    // Written beside the file and renamed over it: a crash midway leaves the old file whole.
    if (fs::path parent = fs::path(path_).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    // The temporary file sits in the same folder, so the rename stays within one file system, and
    // the process id keeps two running copies from writing to the same one.
    std::string temp = path_ + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << "\n";
        // Closing flushes the buffer, so an error such as a full disk shows in the test below and
        // not after the rename. A folder that could not be made shows there too, as a failed open.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            // Appended, not assigned, so that the news of a file moved aside is kept.
            note += (note.empty() ? "" : "; ") + std::string("cannot write ") + temp +
                    "; the settings are not saved";
            return false;
        }
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        fs::remove(temp, ec);
        note += (note.empty() ? "" : "; ") + std::string("cannot replace ") + path_ +
                "; the settings are not saved";
        return false;
    }
    return true;
}

}  // namespace hk
