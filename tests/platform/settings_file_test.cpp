// The player's settings file: what it keeps, and what it does with a file it cannot use.

#include "platform/settings_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hk {
namespace {

namespace fs = std::filesystem;

// Each test works in a temp folder named after the process id and the test, so two test processes
// running at once don't touch each other's files. The settings path lies one folder deeper, in
// hkmahjong, which SetUp doesn't make, so a test starts with neither the file nor its folder.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hk_settings_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run under the same process id would otherwise hand this test
        // an old settings file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "hkmahjong" / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // An ofstream makes no folders, so the parent comes first. The stream is a temporary that
    // closes at the end of its statement, so the bytes are in the file before a load looks for
    // them.
    void write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFileTest, RoundTripKeepsTheTelevisionAddressAndUnknownKeys) {
    write(R"({"tv_url": "https://example.org/tv", "later_version": {"colour": "red"},
              "voice_volume": 40})");
    SettingsFile file(path);
    std::string note;
    PlayerSettings s = file.load(note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(s.voiceVolume, 40);
    EXPECT_EQ(s.effectsVolume, 100) << "a key not in the file keeps its default";

    // Zero is the lowest volume and must come back as 0, not be taken for a missing key and turned
    // into the default 100.
    s.effectsVolume = 0;
    s.computerSpeed = ComputerSpeed::instant;
    s.fullscreen = true;
    s.secondClickDiscard = true;
    s.computerStrength = ComputerStrength::strong;
    s.discardHints = true;
    ASSERT_TRUE(file.save(s, note)) << note;
    EXPECT_EQ(file.load(note), s);
    EXPECT_EQ(note, "");
    // The file is also parsed apart from SettingsFile. A key or value spelled differently in both
    // save and load would pass the comparison above, but not this one.
    auto doc = nlohmann::json::parse(read(path));
    EXPECT_EQ(doc["tv_url"], "https://example.org/tv");
    EXPECT_EQ(doc["later_version"]["colour"], "red");
    EXPECT_EQ(doc["computer_speed"], "instant");
    EXPECT_EQ(doc["computer_strength"], "strong");
    EXPECT_EQ(doc["discard_hints"], true);
    EXPECT_FALSE(fs::exists(path + ".broken"));

    // A missing file, and one in a folder that does not exist yet, is simply made.
    fs::remove_all(dir);
    // The same SettingsFile object saved and loaded settings a moment ago. Getting the defaults
    // here shows that load goes back to the disk each time, and the save below must then make both
    // missing folders again.
    EXPECT_EQ(file.load(note), PlayerSettings{});
    EXPECT_EQ(note, "") << "a fresh install says nothing";
    ASSERT_TRUE(file.save(s, note)) << note;
    EXPECT_EQ(file.load(note), s);
}

TEST_F(SettingsFileTest, AFileThatCannotBeUsedGivesTheDefaultsAndOneNoteNamingIt) {
    const struct {
        const char* what;
        std::string text;  // empty: a folder where the file should be
        const char* says;
    } cases[] = {
        {"not JSON", "{\"voice_volume\": 40,", "is not JSON"},
        {"not an object", "[1, 2, 3]", "is not a JSON object"},
        {"empty", "", "is empty"},
        {"a folder", "", "is a folder"},
        {"a FIFO", "", "is not a regular file"},
    };
    // The whole folder goes before each case, since a folder or FIFO left at the path would stand
    // in the way of the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        // The kind is chosen by the case's name, not by its empty text. The case named "empty" has
        // no text either, but goes through write and becomes a regular file of zero bytes.
        if (std::string(c.what) == "a folder") {
            fs::create_directories(path);
        } else if (std::string(c.what) == "a FIFO") {
            // Opening a FIFO for reading normally waits for a writer, and none comes here. A load
            // that did so would hang the test instead of failing it.
            fs::create_directories(fs::path(path).parent_path());
            ::mkfifo(path.c_str(), 0644);
        } else
            write(c.text);
        std::string note;
        EXPECT_EQ(SettingsFile(path).load(note), PlayerSettings{});
        EXPECT_NE(note.find(path), std::string::npos) << note;
        EXPECT_NE(note.find(c.says), std::string::npos) << note;
        EXPECT_EQ(note.find('\n'), std::string::npos) << "one line";
    }
}

TEST_F(SettingsFileTest, SavingOverABrokenFileMovesItAsideFirst) {
    write("{\"tv_url\": \"https://example.org\", oops");
    PlayerSettings s;
    s.voiceVolume = 10;
    std::string note;
    // Nothing was loaded first, so save itself has to notice that the file on disk can't be read.
    ASSERT_TRUE(SettingsFile(path).save(s, note));
    EXPECT_NE(note.find("moved it to " + path + ".broken"), std::string::npos) << note;
    EXPECT_EQ(read(path + ".broken"), "{\"tv_url\": \"https://example.org\", oops");
    EXPECT_EQ(SettingsFile(path).load(note).voiceVolume, 10);

    // A folder in the file's place is left alone: nothing saved, and said why.
    fs::remove_all(dir);
    fs::create_directories(path);
    EXPECT_FALSE(SettingsFile(path).save(s, note));
    EXPECT_NE(note.find("is a folder"), std::string::npos) << note;
    EXPECT_TRUE(fs::is_directory(path));
}

// Each bad value is wrong in its own way: out of range, of the wrong type, or an unknown word. One
// of them must not cost the player the good value in the same file.
TEST_F(SettingsFileTest, BadValuesFallBackOneByOne) {
    write(R"({"voice_volume": 250, "effects_volume": "loud", "computer_speed": "warp",
              "fullscreen": 1, "second_click_discard": true, "computer_strength": "godlike"})");
    std::string note;
    PlayerSettings s = SettingsFile(path).load(note);
    EXPECT_EQ(s.voiceVolume, 100) << "clamped";
    EXPECT_EQ(s.effectsVolume, 100);
    EXPECT_EQ(s.computerSpeed, ComputerSpeed::normal);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.secondClickDiscard) << "the good value is kept";
    EXPECT_EQ(s.computerStrength, ComputerStrength::normal);
    for (const char* key :
         {"voice_volume", "effects_volume", "computer_speed", "fullscreen", "computer_strength"})
        EXPECT_NE(note.find(key), std::string::npos) << key << ": " << note;
    EXPECT_EQ(note.find("second_click_discard"), std::string::npos) << note;
}

TEST(SettingsFilePath, FollowsXdgConfigHome) {
    const char* home = std::getenv("HOME");
    // The values are copied because a later setenv may change or free the text getenv pointed to.
    // Afterwards the pointers serve only to tell whether each variable was set.
    std::string savedHome = home ? home : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string savedConfig = config ? config : "";
    ::setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(SettingsFile::defaultPath(), "/srv/config/hkmahjong/settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/p", 1);
    // A relative XDG_CONFIG_HOME is passed over, so the path is built from HOME instead.
    EXPECT_EQ(SettingsFile::defaultPath(), "/home/p/.config/hkmahjong/settings.json");
    std::string note;
    EXPECT_EQ(SettingsFile("").load(note), PlayerSettings{});
    // The environment belongs to the whole process, so later tests would see these changes. A
    // variable that was not set is removed again rather than left empty. The checks above are
    // EXPECTs, so a failing one still lets this run.
    config ? ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    home ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace hk
