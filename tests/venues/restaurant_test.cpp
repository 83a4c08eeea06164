/*
 * Checks the restaurant: meals, the daily coupon, stepping and turning, leaving for the town, and
 * the page the television opens. The first group enters the scene with prepared progress and reads
 * money, energy, texts, sounds and the store after the taps. The coupon tests also set the
 * device's date, on which a new draw depends. The television tests write small settings files,
 * read the address from them and follow it through a tap to the opened page, the log and the note
 * in the window. The last test changes environment variables and puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "town/day_number.hpp"
#include "venue_game.hpp"
#include "venues/nicefooddoor.hpp"
#include "venues/tv_address.hpp"

namespace hk {
namespace {

class RestaurantTest : public ::testing::Test {
  protected:
    // Each call starts from a new game and an empty store, so the cases of a loop cannot influence
    // one another. The pointers below refer to that game and must be fetched again with it.
    void open(const VenueGame::Prepare& prepare = {}) {
        game = std::make_unique<VenueGame>();
        game->enter("GoodFood", prepare);
        door = &game->behaviour<Nicefooddoor>("Door");
        cam = &game->find("Main Camera");
    }
    Allgamedatanodestory& progress() { return game->progress(); }
    void press(const std::string& button, int times = 1) {
        for (int k = 0; k < times; ++k) game->tap("Canvas/P1/" + button);
    }

    std::unique_ptr<VenueGame> game;
    Nicefooddoor* door = nullptr;
    SceneObject* cam = nullptr;
};

// Below 30 the meal is free, whether or not the player is hungry: 29 with energy 8 is still
// served. With no money or a debt the quiz reward is unlocked as well, with a second sound. From
// 30 on the meal costs 30 and hunger counts, so 30 with energy 8 is refused and nothing is
// charged.
TEST_F(RestaurantTest, MealsFeedThePlayerAndFreeMealsSendTheBrokeToTheQuiz) {
    const std::string cash = "Sound/cash", corr = "Sound/corr", err = "Sound/err";
    struct Case {
        int64_t money;
        int energy;
        int64_t moneyAfter;
        int quizAfter;
        std::vector<std::string> sounds;
        std::string message;  // "" when the wording is ours
    } cases[] = {
        {29, 8, 29, 0, {corr}, ""},
        {1, 2, 1, 0, {corr}, ""},
        {0, 3, 0, 1, {corr, corr}, ""},
        {-750, 8, -750, 1, {corr, corr}, ""},
        {30, 7, 0, 0, {cash}, "多謝幫襯。"},
        {5000, 0, 4970, 0, {cash}, "多謝幫襯。"},
        {30, 8, 30, 0, {err}, "你而家唔餓。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " / " + std::to_string(c.energy));
        open([&](Allgamedatanodestory& p) {
            p.money = c.money;
            p.enery = c.energy;
        });
        game->tap("Menu");
        ASSERT_TRUE(game->shown("Canvas/P2"));
        EXPECT_FALSE(game->shown("Canvas/P1"));
        // Empties the list of sounds, so that those from opening the menu do not count.
        game->sounds();
        game->tap("Canvas/P2/Eat");
        EXPECT_EQ(progress().money, c.moneyAfter);
        EXPECT_EQ(progress().enery, 8);
        EXPECT_EQ(progress().canget1400ornot, c.quizAfter);
        EXPECT_EQ(game->sounds(), c.sounds);
        EXPECT_EQ(game->text("Canvas/Pan1/Energy/Energyi"), "8");
        EXPECT_EQ(game->text("Canvas/Pan1/Energy/Moneyi"), std::to_string(c.moneyAfter));
        std::string said = game->text("Canvas/P2/Talking");
        if (!c.message.empty())
            EXPECT_EQ(said, c.message);
        else
            EXPECT_FALSE(said.empty());
        // Only the broke player's message sends him on, on a second line.
        EXPECT_EQ(said.find('\n') != std::string::npos, c.quizAfter == 1);
        game->tap("Canvas/P2/Leave");
        EXPECT_FALSE(game->shown("Canvas/P2"));
        EXPECT_TRUE(game->shown("Canvas/P1"));
    }
}

// A coupon costs 24, so the money goes 100, 76, 52, 28. The first of a day sets luckdrawi to -10,
// notes the day's number and saves; a second one on that day just takes the money. The day stored
// with the draw is what tells the two apart.
TEST_F(RestaurantTest, TheFirstCouponOfEachDayGrantsADrawAndIsSaved) {
    const Date monday{2024, 3, 4}, tuesday{2024, 3, 5};
    // Dereferenced without a check, because this date is one that has a number.
    const int mondayNumber = *dayNumber(monday);
    open([](Allgamedatanodestory& p) { p.money = 100; });
    game->rt.device().setToday(monday);
    game->tap("Coupon");
    ASSERT_TRUE(game->shown("Canvas/P3"));
    EXPECT_EQ(game->text("Canvas/P3/Talking"), "呢度除左可以食飯, 仲有飯票賣㗎。");
    EXPECT_EQ(game->sounds(), std::vector<std::string>{"Sound/corr"});

    game->tap("Canvas/P3/Buy");
    EXPECT_EQ(progress().money, 76);
    EXPECT_EQ(progress().luckdrawi, -10);
    EXPECT_EQ(progress().lasttimedrawdate, mondayNumber);
    EXPECT_EQ(game->text("Canvas/P3/Talking"), "你真係好心人，祝你今日行好運!");
    EXPECT_EQ(game->text("Canvas/Pan1/Energy/Moneyi"), "76");
    // Money is stored as text, the draw and its day as whole numbers, so they are read back in
    // different ways.
    EXPECT_EQ(game->store()->getText("savemoney"), "76");
    EXPECT_EQ(game->store()->getInt("saveluckdrawi"), -10);
    EXPECT_EQ(game->store()->getInt("saveluckdrawdatei"), mondayNumber);

    // The same day again: paid, thanked, nothing granted or stored.
    progress().luckdrawi = 57;  // the stick drawn in town meanwhile
    game->tap("Canvas/P3/Buy");
    EXPECT_EQ(progress().money, 52);
    EXPECT_EQ(progress().luckdrawi, 57);
    EXPECT_EQ(game->text("Canvas/P3/Talking"), "你真係好心人!!");
    // The second coupon has brought the money to 52, but the store still holds the amount saved
    // with the grant.
    EXPECT_EQ(game->store()->getText("savemoney"), "76");

    // The next day grants a new draw.
    game->rt.device().setToday(tuesday);
    game->tap("Canvas/P3/Buy");
    EXPECT_EQ(progress().money, 28);
    EXPECT_EQ(progress().luckdrawi, -10);
    EXPECT_EQ(progress().lasttimedrawdate, mondayNumber + 1);
    // This save also takes in the 24 paid the day before without saving.
    EXPECT_EQ(game->store()->getText("savemoney"), "28");

    // Without 24 in money nothing happens at all.
    game->rt.device().setToday({2024, 3, 9});
    // One short of the price. The date is a new day, so the missing money alone stops the
    // purchase.
    progress().money = 23;
    game->sounds();
    game->tap("Canvas/P3/Buy");
    EXPECT_EQ(progress().money, 23);
    EXPECT_EQ(progress().lasttimedrawdate, mondayNumber + 1);
    EXPECT_TRUE(game->sounds().empty());
}

// Such a day gets no draw, yet the price is taken first: 50 becomes 26. The draw and its day keep
// their starting values of -1 and 0, and without a grant nothing is saved.
TEST_F(RestaurantTest, ACouponOnADateBefore1995IsPaidButGrantsNothing) {
    open([](Allgamedatanodestory& p) { p.money = 50; });
    game->rt.device().setToday({1994, 12, 31});
    game->tap("Coupon");
    game->tap("Canvas/P3/Buy");
    EXPECT_EQ(progress().money, 26);
    EXPECT_EQ(progress().luckdrawi, -1);
    EXPECT_EQ(progress().lasttimedrawdate, 0);
    EXPECT_FALSE(game->store()->hasKey("savemoney"));
}

// The count of steps is the depth in the room, one unit of z each, from 0 at the entrance to 9.
// Which way a press counts depends on where the view faces, so after half a turn Up lowers the
// count and Down raises it.
TEST_F(RestaurantTest, StepsStayBetweenTheEntranceAndNineStepsIn) {
    open();
    const float entrance = cam->position().z;
    press("Up", 10);
    EXPECT_EQ(door->upclicki, 9);
    EXPECT_FLOAT_EQ(cam->position().z, entrance + 9);
    press("Down", 4);
    EXPECT_EQ(door->upclicki, 5);
    // Turned round to face the way out, forward steps lead back out.
    press("Right", 18);
    // 18 presses of 10 degrees.
    EXPECT_FLOAT_EQ(cam->rotation().y, 180);
    press("Down", 2);  // backwards, deeper into the room
    EXPECT_EQ(door->upclicki, 7);
    press("Up", 7);
    EXPECT_EQ(door->upclicki, 0);
    EXPECT_FLOAT_EQ(cam->position().z, entrance);
    // Reaching the entrance is not leaving yet; it takes one more step outwards.
    EXPECT_EQ(game->scene(), "GoodFood");
    press("Up");
    EXPECT_EQ(game->scene(), "Walking");
    EXPECT_EQ(progress().locationi, 3);
}

// A yaw up to 90 faces in and 100 faces out, so the same Down leaves in one case and goes deeper
// in the other. In the third case Up moves to step 1, the first Down returns to 0 and the second
// leaves.
TEST_F(RestaurantTest, StepsAndTurnsThatLeave) {
    struct Case {
        std::vector<std::string> presses;
        bool left;
    } cases[] = {
        {{"Down"}, true},          // from the entrance, facing in
        {{"Left", "Down"}, true},  // yaw 350 still faces in
        {{"Left", "Up", "Down", "Down"}, true},
        {{"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Down"},
         true},  // yaw 90 still faces in
        {{"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
          "Down"},
         false},  // yaw 100 faces out: a step back goes in
    };
    for (const Case& c : cases) {
        open();
        for (const std::string& b : c.presses) press(b);
        // The number of presses differs between the cases, 1, 2, 4, 10 and 11, so it names the one
        // that failed.
        EXPECT_EQ(game->scene() == "Walking", c.left) << c.presses.size();
    }
}

// The same four objects are tapped with the pointer over a control, when nothing may open or
// change, and two of them again without it, to show that the flag alone held them back.
TEST_F(RestaurantTest, TapsOnTheRoomAreIgnoredOverControls) {
    open();
    game->rt.input().pointerOverControl = true;
    for (const char* target : {"Menu", "Coupon", "Tv", "Door"}) game->tap(target);
    EXPECT_FALSE(game->shown("Canvas/P2"));
    EXPECT_FALSE(game->shown("Canvas/P3"));
    EXPECT_TRUE(game->rt.device().openedUrls().empty());
    EXPECT_EQ(game->scene(), "GoodFood");

    game->rt.input().pointerOverControl = false;
    game->tap("Tv");
    // A game made without settings of its own opens the address meant for tests.
    EXPECT_EQ(game->rt.device().openedUrls(), std::vector<std::string>{kTestTvAddress});
    game->tap("Door");
    EXPECT_EQ(game->scene(), "Walking");
    EXPECT_EQ(progress().locationi, 3);
}

class TvAddressTest : public ::testing::Test {
  protected:
    // The stream is a temporary, closed at the end of its statement, so the content is on disk
    // before the path is handed out. The folder from SetUp must exist by then.
    std::string file(const std::string& content) {
        std::string path = dir + "/settings.json";
        std::ofstream(path) << content;
        return path;
    }
    void SetUp() override {
        // Each test its own folder: the tests may run side by side.
        dir = ::testing::TempDir() + "hk_venues_tv_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

// Each setting as the settings file gives it, the page a tap on the television opens, and for a
// rejected setting the reason the log line and the window give.
TEST_F(TvAddressTest, TheTelevisionOpensAWebAddressAndSaysWhyAnotherIsRejected) {
    // The accepted rows show that upper case in the scheme, a user name, a port and a bracketed
    // IPv6 host are fine and that the address is opened unchanged. A rejected one is replaced by
    // the default and explained, while a file without the setting, or one that is not JSON, gives
    // the default silently.
    struct Case {
        std::string content, opened, reason;  // reason "": accepted, or no setting at all
    } cases[] = {
        {R"j({"tv_url": "https://example.org/live"})j", "https://example.org/live", ""},
        {R"j({"tv_url": "http://tv.example.hk/", "other": 1})j", "http://tv.example.hk/", ""},
        {R"j({"tv_url": "HTTPS://example.org/news"})j", "HTTPS://example.org/news", ""},
        {R"j({"tv_url": "Http://user@tv.example.hk:8080/a?b#c"})j",
         "Http://user@tv.example.hk:8080/a?b#c", ""},
        {R"j({"tv_url": "http://[::1]:8000/"})j", "http://[::1]:8000/", ""},
        {R"j({"tv_url": "javascript:alert(1)"})j", kDefaultTvAddress, "not an http or https"},
        {R"j({"tv_url": "file:///etc/passwd"})j", kDefaultTvAddress, "not an http or https"},
        {R"j({"tv_url": "ftp://example.org"})j", kDefaultTvAddress, "not an http or https"},
        {R"j({"tv_url": "https://example.org/a b"})j", kDefaultTvAddress, "a space"},
        {R"j({"tv_url": "https://example.org/\n--x"})j", kDefaultTvAddress, "control character"},
        {R"j({"tv_url": "https:///nohost"})j", kDefaultTvAddress, "no host"},
        {R"j({"tv_url": "https://user@:80/"})j", kDefaultTvAddress, "no host"},
        {R"j({"tv_url": ""})j", kDefaultTvAddress, "empty"},
        {R"j({"tv_url": 7})j", kDefaultTvAddress, "not a text"},
        // No setting: the default, without a word.
        {R"j({"other": "https://example.org"})j", kDefaultTvAddress, ""},
        {R"j(["https://example.org"])j", kDefaultTvAddress, ""},
        {"not json", kDefaultTvAddress, ""},
        {"", kDefaultTvAddress, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TvAddress tv = tvAddressFrom(file(c.content));
        // Hands the result of reading the file to a new game, so the case covers the whole way
        // from the setting to the tap.
        VenueGame game(std::make_shared<MemoryStore>(), 1, VenueSettings{tv});
        game.enter("GoodFood");
        game.tap("Tv");
        EXPECT_EQ(game.rt.device().openedUrls(), std::vector<std::string>{c.opened});
        const std::string note = game.text("Canvas/P1/Tvnote");
        std::vector<std::string> lines;
        for (const std::string& line : game.rt.device().logLines())
            if (line.rfind("television", 0) == 0) lines.push_back(line);
        if (c.reason.empty()) {
            // The message is evaluated only when the check fails, and then there is a first line
            // to show.
            EXPECT_TRUE(lines.empty()) << lines.front();
            EXPECT_EQ(note, "");
            continue;
        }
        // Ends the test if the line is missing, since the checks below read it.
        ASSERT_EQ(lines.size(), 1u);
        // One of the rejected addresses contains a line break, which must not split the log entry
        // in two.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(tv.rejected), std::string::npos) << lines[0];
        EXPECT_NE(note.find(tv.rejected), std::string::npos) << note;
        // The player sees both what was turned down and what opens instead.
        EXPECT_NE(note.find(kDefaultTvAddress), std::string::npos) << note;
    }
    // A file that does not exist counts as no setting.
    EXPECT_EQ(tvAddressFrom(dir + "/missing.json").address, kDefaultTvAddress);
    // A folder where the file should be is the default too, not the end of the game.
    std::filesystem::create_directories(dir + "/folder.json");
    EXPECT_EQ(tvAddressFrom(dir + "/folder.json").address, kDefaultTvAddress);
    // A value handed over directly may hold any bytes; the line about it is still written.
    EXPECT_NE(checkTvAddress("file:///\xff").logLine().find("file:///"), std::string::npos);
    EXPECT_FALSE(tvAddressFrom("").wasRejected());
}

// XDG_CONFIG_HOME is used when it is an absolute path; a relative one is passed over like an unset
// one, and the path is then built from HOME with .config.
TEST_F(TvAddressTest, SettingsLiveUnderTheUsersConfigDirectory) {
    // Copied into a string, because the memory getenv points to may change with the setenv calls
    // below.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(settingsPath(), "/cfg/hkmahjong/settings.json");
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(settingsPath(), "/home/player/.config/hkmahjong/settings.json");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsPath(), "/home/player/.config/hkmahjong/settings.json");
    // The environment belongs to the whole process, so tests that run later in it would otherwise
    // see the invented folders.
    setenv("HOME", oldHome.c_str(), 1);
    // Here the old pointer merely tells whether the variable was set; the value comes from the
    // copy. If it was not set, the unsetenv above has already restored that state.
    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

}  // namespace
}  // namespace hk
