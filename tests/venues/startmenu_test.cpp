/*
 * Drives the start menu by tapping its buttons and checks what reaches the screen, the progress
 * object, the device and the store. Tests about saving hand one MemoryStore to two VenueGames in
 * turn, which stands for closing the program and starting it again. Settings live in two places:
 * voice and frame rate belong to progress and are stored when play starts, while the volume, speed
 * and similar rows change the platform's settings and report each press through a callback.
 */
#include "venues/startmenu.hpp"

#include <gtest/gtest.h>

#include <set>

#include "venue_game.hpp"

namespace hk {
namespace {

TEST(StartmenuTest, FirstStartPlaysTableTwoThenTheGameRoom) {
    // The store is held outside the block, so it survives the first game and carries its saved
    // values into the second.
    auto store = std::make_shared<MemoryStore>();
    {
        VenueGame game(store);
        EXPECT_FALSE(game.shown("Canvas/Settingpanel"));
        game.tap("Canvas/Start");
        EXPECT_EQ(game.scene(), "1");
        EXPECT_EQ(game.progress().gamemodei, 4);
        EXPECT_EQ(game.progress().firstplay, 100);
        EXPECT_EQ(store->getInt("savefirstplay"), 100);
        // Leaving the table writes a save point.
        game.progress().savePoint();
    }
    // This game sees only what the first one left in the store. With the first play recorded
    // there, Start leads to the room instead of the table, and the mode is 0 rather than 4.
    VenueGame again(store);
    again.tap("Canvas/Start");
    EXPECT_EQ(again.scene(), "GameRoom");
    EXPECT_EQ(again.progress().gamemodei, 0);
}

TEST(StartmenuTest, ReturningToTheMenuKeepsOneProgressObjectAndGoesToTheGameRoom) {
    VenueGame game;
    game.tap("Canvas/Start");
    ASSERT_EQ(game.scene(), "1");
    // The address is taken before the menu loads again. Scene "0" brings its own AllGameData, so
    // the comparison below shows that the object already in play was kept and not replaced by a
    // fresh one.
    Allgamedatanodestory* before = &game.progress();
    game.rt.loadScene("0");
    int progressObjects = 0;
    // Counting goes through the root's children because a lookup by name would return one object
    // even if there were two.
    for (auto& c : game.rt.scene().root().children())
        if (c->name() == "AllGameData") ++progressObjects;
    EXPECT_EQ(progressObjects, 1);
    EXPECT_EQ(&game.progress(), before);
    game.tap("Canvas/Start");
    EXPECT_EQ(game.scene(), "GameRoom");
}

TEST(StartmenuTest, ShowsOneOfTheQuotations) {
    std::set<std::string> seen;
    // Each seed starts a new game with an empty store, so the seed is all that differs between
    // runs.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        VenueGame game(std::make_shared<MemoryStore>(), seed);
        auto& menu = game.behaviour<Startmenu>("Menu");
        std::string shown = game.text("Canvas/Sp");
        EXPECT_NE(std::find(menu.speech.begin(), menu.speech.end(), shown), menu.speech.end());
        seen.insert(shown);
    }
    // A quotation that ignored the seed would leave one entry in the set; more than five shows
    // that the choice really varies.
    EXPECT_GT(seen.size(), 5u);
}

TEST(StartmenuTest, SettingsPanelShowsVoiceRateAndAchievements) {
    // The last two fields say which achievements count as earned: 10 earns the first, 20 earns
    // both, and 0 and 7 earn neither.
    struct Case {
        int morf, fps, achievement;
        std::string voice, rate;
        bool first, second;
    } cases[] = {
        {1, 20, 0, "男聲", "20 FPS", false, false},
        {0, 30, 10, "女聲", "30 FPS", true, false},
        {1, 30, 20, "男聲", "30 FPS", true, true},
        {0, 20, 7, "女聲", "20 FPS", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.achievement);
        VenueGame game;
        // The texts are read before the panel opens, because opening it rewrites the label of an
        // earned achievement. An unearned one must still show this text afterwards.
        std::string ach1 = game.text("Canvas/Settingpanel/ACH1");
        std::string ach2 = game.text("Canvas/Settingpanel/ACH2");
        // Progress is changed after the menu has loaded, so the panel has to read these values
        // when it opens, not when the scene starts.
        game.progress().morf = c.morf;
        game.progress().fpstarget = c.fps;
        game.progress().achievementi = c.achievement;
        game.tap("Canvas/Setting");
        EXPECT_TRUE(game.shown("Canvas/Settingpanel"));
        EXPECT_EQ(game.text("Canvas/Settingpanel/Text"), c.voice);
        EXPECT_EQ(game.text("Canvas/Settingpanel/Text2"), c.rate);
        const auto& l1 = *game.find("Canvas/Settingpanel/ACH1").label();
        const auto& l2 = *game.find("Canvas/Settingpanel/ACH2").label();
        EXPECT_EQ(l1.text, c.first ? "成就1 (成功):\n一圈內使其中一個 AI 負錢" : ach1);
        EXPECT_EQ(l2.text, c.second ? "成就2 (成功):\n一圈內使全部三個 AI 負錢" : ach2);
        // Comparing the two truth values checks both directions: an earned label must have size
        // 50, and an unearned one must not.
        EXPECT_EQ(l1.fontSize == 50, c.first);
        EXPECT_EQ(l2.fontSize == 50, c.second);
    }
}

TEST(StartmenuTest, SettingsReachTheStoreOnlyWhenPlayStarts) {
    auto store = std::make_shared<MemoryStore>();
    {
        VenueGame game(store);
        game.tap("Canvas/Setting");
        game.tap("Canvas/Settingpanel/Female");
        game.tap("Canvas/Settingpanel/Fps30");
        EXPECT_EQ(game.text("Canvas/Settingpanel/Text"), "女聲");
        EXPECT_EQ(game.text("Canvas/Settingpanel/Text2"), "30 FPS");
        EXPECT_EQ(game.progress().morf, 0);
        EXPECT_EQ(game.progress().fpstarget, 30);
        game.tap("Canvas/Settingpanel/Cancel");
        EXPECT_FALSE(game.shown("Canvas/Settingpanel"));
        // Choosing 30 FPS has changed progress and the panel's text, but the device keeps its old
        // rate until Start is tapped.
        EXPECT_EQ(game.rt.device().targetFrameRate, 20);
        game.tap("Canvas/Quit");
        EXPECT_TRUE(game.rt.device().quitRequested());
    }
    // Missing keys, not just old values, show that choosing, cancelling and quitting all leave the
    // store untouched.
    EXPECT_FALSE(store->hasKey("savefpstarget"));
    EXPECT_FALSE(store->hasKey("savemorfi"));

    VenueGame game(store);
    game.tap("Canvas/Setting");
    game.tap("Canvas/Settingpanel/Female");
    game.tap("Canvas/Settingpanel/Fps30");
    // Male is tapped after Female, so the last choice must win: the store receives 1, not 0.
    game.tap("Canvas/Settingpanel/Male");
    game.tap("Canvas/Start");
    EXPECT_EQ(store->getInt("savemorfi"), 1);
    EXPECT_EQ(store->getInt("savefpstarget"), 30);
    EXPECT_EQ(game.rt.device().targetFrameRate, 30);
}

TEST(StartmenuTest, ThePlayersSettingsRowsChangeShowAndHandOnTheirSetting) {
    VenueGame game;
    int changes = 0;
    PlayerSettings& settings = game.rt.platform().settings;
    // Set before the panel opens, so the "20" read below can only come from these settings.
    settings.voiceVolume = 20;
    game.rt.platform().settingsChanged = [&] { ++changes; };
    game.tap("Canvas/Setting");
    EXPECT_EQ(game.text("Canvas/Settingpanel/Voicevolume"), "20") << "the panel shows the file's";
    EXPECT_EQ(game.text("Canvas/Settingpanel/Speed"), "正常");
    EXPECT_EQ(changes, 0) << "opening the panel changes nothing";

    // The rows run in order on one game, so each starts from the value the last one left. Volume
    // moves in steps of 10 and stops at its ends: voice goes 20, 10, 0, stays at 0, then returns
    // to 10, and effects go to 90, 100 and stay at 100.
    const struct {
        const char* button;
        const char* label;
        const char* shows;
    } presses[] = {
        {"Voicedown", "Voicevolume", "10"},
        {"Voicedown", "Voicevolume", "0"},
        {"Voicedown", "Voicevolume", "0"},
        {"Voiceup", "Voicevolume", "10"},
        {"Effectsdown", "Effectsvolume", "90"},
        {"Effectsup", "Effectsvolume", "100"},
        {"Effectsup", "Effectsvolume", "100"},
        {"Speedinstant", "Speed", "即時"},
        {"Speedfast", "Speed", "快"},
        {"Fullscreenon", "Fullscreen", "開"},
        {"Discardsecond", "Discard", "再擊"},
        {"Strengthstrong", "Strength", "強"},
        {"Hintson", "Hints", "開"},
    };
    int pressed = 0;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(game.shown(std::string("Canvas/Settingpanel/") + p.button));
        game.tap(std::string("Canvas/Settingpanel/") + p.button);
        EXPECT_EQ(game.text(std::string("Canvas/Settingpanel/") + p.label), p.shows);
        // Each press must report exactly one change, even one that leaves a volume at its limit,
        // such as the third Voicedown.
        EXPECT_EQ(changes, ++pressed);
    }
    EXPECT_EQ(settings.voiceVolume, 10);
    EXPECT_EQ(settings.effectsVolume, 100);
    EXPECT_EQ(settings.computerSpeed, ComputerSpeed::fast);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_TRUE(settings.secondClickDiscard);
    EXPECT_EQ(settings.computerStrength, ComputerStrength::strong);
    EXPECT_TRUE(settings.discardHints);
    // They are not the progress store's: playing on writes none of them there.
    game.tap("Canvas/Settingpanel/Cancel");
    game.tap("Canvas/Start");
    EXPECT_EQ(settings.voiceVolume, 10);
}

}  // namespace
}  // namespace hk
