// How many hand records are kept is a setting of settings.json, "records_kept".

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings_file.hpp"

namespace hk {
namespace {

namespace fs = std::filesystem;

TEST(RecordsKeptSetting, ReadWithinItsRangeNamedWhenBadAndSaved) {
    const fs::path dir =
        fs::temp_directory_path() / ("hk_records_kept_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "settings.json").string();
    // Both ends of the range, 1 and 100000, are accepted, and one step past either is not. A
    // number out of range, a text or a fraction gives 1000 and a note that names the setting.
    const struct {
        const char* value;
        int kept;
        bool named;
    } cases[] = {{"50", 50, false},   {"1", 1, false},        {"100000", 100000, false},
                 {"0", 1000, true},   {"100001", 1000, true}, {"\"many\"", 1000, true},
                 {"12.5", 1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The temporary stream is destroyed at the end of the statement, so the file is written
        // out and closed before load reads it.
        std::ofstream(path) << "{\"records_kept\": " << c.value << ", \"tv_url\": \"https://a.b\"}";
        std::string note;
        const PlayerSettings s = SettingsFile(path).load(note);
        EXPECT_EQ(s.recordsKept, c.kept);
        EXPECT_EQ(note.find("records_kept") != std::string::npos, c.named) << note;
    }
    PlayerSettings s;
    // 77 differs from the fallback of 1000, so reading it back shows that it was really saved.
    s.recordsKept = 77;
    std::string note;
    ASSERT_TRUE(SettingsFile(path).save(s, note)) << note;
    EXPECT_EQ(SettingsFile(path).load(note).recordsKept, 77);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hk
