// The records in the game, headless: the result panel's replay button opens the viewer on the
// hand just played, the viewer steps back and forth and jumps, the game under it is left as it
// was, and the start menu's records panel shows the figures and opens any listed hand.

#include "records/records_ui.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "progress/register.hpp"
#include "records/hand_stats.hpp"
#include "records/record_store.hpp"
#include "records/table_view.hpp"
#include "sim/table_sim.hpp"
#include "table/allcsrd.hpp"
#include "table/register.hpp"
#include "town/register.hpp"
#include "venues/register.hpp"

namespace hk::records {
namespace {

namespace fs = std::filesystem;

// The fixture owns the path of the database, so a test can hand it to RecordsUi and then open the
// same file with a RecordStore to see what was really written.
class RecordsUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hk_records_ui_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
    RecordsUi::Log logger() {
        return [this](const std::string& l) { log.push_back(l); };
    }
};

// A missing object or label gives a text that names its path, so a failed comparison says what was
// not there instead of crashing.
std::string textOf(Runtime& rt, const std::string& path) {
    SceneObject* o = rt.scene().find(path);
    return o && o->label() ? o->label()->text : "<none at " + path + ">";
}

int shownImages(Runtime& rt, const std::string& row, const std::string& slot) {
    // The row must exist, so the viewer has to be open before this is called. Children whose names
    // start with slot count only while active.
    SceneObject* r = rt.scene().find("Canvas/Replayview/" + row);
    int n = 0;
    for (const auto& c : r->children())
        if (c->name().rfind(slot, 0) == 0 && c->active()) ++n;
    return n;
}

// Needed for a bare Runtime; the tests that play through TableSim do not call it. Both callers run
// it before they load a scene.
void registerGame(Runtime& rt) {
    registerProgressBehaviours(rt.registry());
    registerTableBehaviours(rt.registry());
    registerTownBehaviours(rt.registry());
    registerVenueBehaviours(rt.registry());
}

// What the viewer must leave alone: the table as the hand left it and the clock's routines.
std::string tableState(Runtime& rt) {
    // Everything is joined into one string so that a single comparison covers it and a failure
    // prints both states. The number of random draws is included because a viewer that used the
    // game's generator would change later hands without any visible sign.
    const AllCsrd& t = *rt.scene().find("AllCard")->get<AllCsrd>();
    std::string s = std::to_string(static_cast<int>(t.turn.gamestate)) + "/" +
                    std::to_string(t.turn.player1turn) + "/" + std::to_string(t.turn.activeplayer) +
                    "/" + std::to_string(t.wall.backlist.size()) + "/" +
                    std::to_string(rt.scheduler().pending()) + "/" +
                    std::to_string(rt.scheduler().now()) + "/" +
                    std::to_string(rt.device().random().draws());
    for (int p = 1; p <= 4; ++p)
        for (int tile : t.seat(Seat(p)).handlist) s += "," + std::to_string(tile);
    return s + (rt.scene().find("Canvas/Winpan")->active() ? " panel" : "");
}

TEST_F(RecordsUiTest, TheResultPanelOpensTheHandJustPlayedAndTheGameGoesOnAfter) {
    sim::TableSim game(4, 3);
    RecordsUi ui(game.runtime(), path, 1000, logger());
    ui.sceneLoaded();
    Runtime& rt = game.runtime();
    ASSERT_TRUE(game.playHand());
    // Two hands are played so that the button has to open the latest, id 2, and not simply the
    // first one stored.
    ASSERT_TRUE(game.playHand());

    const std::string before = tableState(rt);
    ASSERT_TRUE(rt.tap("Canvas/Winpan/Replay"));
    ASSERT_TRUE(ui.viewerOpen());
    // A reference to the record held by ui, so it is used only until the next hand is played
    // further down.
    const std::optional<HandRecord>& shown = ui.lastPlayed();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id, 2);
    const size_t events = shown->events.size();
    // Matching the step together with the total keeps numbers apart: with 57 events, "第 1 / 57 步"
    // is not found in "第 10 / 57 步", while a bare "第 1" would be.
    const std::string total = " / " + std::to_string(events) + " 步";
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Step").find("第 0" + total), std::string::npos);

    // One step on: the deal, every hand open.
    ASSERT_TRUE(rt.tap("Canvas/Replayview/Forward"));
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Step").find("第 1" + total), std::string::npos);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(shownImages(rt, "Seat" + std::to_string(s), "Hand"), 13) << "seat " << s;
    // The arrow keys and the buttons move the same position, so the test goes forward by button
    // and key, then back by key and button, and must end at step 0.
    EXPECT_TRUE(ui.key("Right"));
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Step").find("第 2" + total), std::string::npos);
    EXPECT_TRUE(ui.key("Left"));
    ASSERT_TRUE(rt.tap("Canvas/Replayview/Back"));
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Step").find("第 0" + total), std::string::npos);
    EXPECT_TRUE(ui.key("Left")) << "before the first step it stays there";
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Step").find("第 0" + total), std::string::npos);

    // A seat's turn: the step at which seat 3 first draws or claims.
    ASSERT_TRUE(rt.tap("Canvas/Replayview/Turn3"));
    // The search starts from 0 because the viewer stands at step 0 when the button is tapped.
    const size_t turn = nextTurnOf(*shown, 0, Seat(3));
    // Step n shows the table after n events, so the event reached is at index turn - 1. A turn of
    // 0 would make that index wrap round.
    ASSERT_GT(turn, 0u);
    EXPECT_EQ(shown->events[turn - 1].seat, 3);
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Step").find("第 " + std::to_string(turn) + total),
              std::string::npos);

    // The end: the score.
    EXPECT_TRUE(ui.key("End"));
    const std::string last = textOf(rt, "Canvas/Replayview/Step");
    EXPECT_NE(last.find("第 " + std::to_string(events) + total), std::string::npos);
    // The money line is expected for a win only; a hand that ended otherwise is not checked for
    // it.
    if (shown->outcome()->kind == "win") {
        EXPECT_NE(last.find("錢:"), std::string::npos) << last;
    }
    EXPECT_FALSE(ui.key("P")) << "keys the viewer does not use go to the game";

    EXPECT_TRUE(ui.key("Escape"));
    EXPECT_FALSE(ui.viewerOpen());
    // Closing removes the viewer's objects from the scene and does not just hide them.
    EXPECT_EQ(rt.scene().find("Canvas/Replayview"), nullptr);
    EXPECT_EQ(tableState(rt), before) << "the viewer changed the game under it";
    EXPECT_FALSE(ui.key("Right")) << "a closed viewer takes no keys";

    ASSERT_TRUE(game.playHand()) << "the game goes on after the viewer";
    RecordStore store(path, true);
    // Two hands before the viewer and one after it make three, so looking at a hand stores
    // nothing.
    EXPECT_EQ(store.count(), 3);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(RecordsUiTest, TheStartMenuPanelShowsTheFiguresAndOpensAListedHand) {
    {
        // The twelve hands are played in a block whose game and ui are gone before the menu is
        // opened, so the panel can know them only from the file.
        sim::TableSim game(2, 8);
        RecordsUi ui(game.runtime(), path, 1000, logger());
        for (int h = 0; h < 12; ++h) ASSERT_TRUE(game.playHand());
    }
    Runtime rt{Runtime::Options{}};
    registerGame(rt);
    RecordsUi ui(rt, path, 1000, logger());
    rt.loadScene("boot");
    rt.loadScene("0");
    // Called after the scene is loaded, since the records button is added to the menu that is
    // already there.
    ui.sceneLoaded();
    ASSERT_TRUE(rt.tap("Canvas/Records"));
    EXPECT_EQ(rt.scene().find("Canvas/Recordspanel/Norecent"), nullptr);

    RecordStore store(path, true);
    // The expected figures are tallied from the same file, so the test does not depend on how the
    // hands turned out.
    const HandStatistics stats = tally(store.all());
    ASSERT_EQ(stats.overall.hands, 12);
    const std::string overall = textOf(rt, "Canvas/Recordspanel/Overall");
    EXPECT_EQ(overall.rfind("12 鋪  食糊 " + std::to_string(stats.overall.wins), 0), 0u) << overall;
    EXPECT_NE(textOf(rt, "Canvas/Recordspanel/Modes").find("2號 12"), std::string::npos);
    // The newest hand heads the list and six are shown: of twelve, Hand0 is #12 and Hand5 is #7.
    // The space after the number keeps "#7 " from matching a longer one.
    EXPECT_NE(textOf(rt, "Canvas/Recordspanel/Hand0").find("#12 "), std::string::npos);
    EXPECT_NE(textOf(rt, "Canvas/Recordspanel/Hand5").find("#7 "), std::string::npos);
    EXPECT_EQ(rt.scene().find("Canvas/Recordspanel/Hand6"), nullptr);

    ASSERT_TRUE(rt.tap("Canvas/Recordspanel/Hand1"));
    ASSERT_TRUE(ui.viewerOpen());
    EXPECT_NE(textOf(rt, "Canvas/Replayview/Title").find("#11"), std::string::npos);
    ASSERT_TRUE(rt.tap("Canvas/Replayview/Close"));
    EXPECT_FALSE(ui.viewerOpen());
    // The button is tried only when biggestFan is zero or more; biggestId then says which hand
    // must open.
    if (stats.overall.biggestFan >= 0) {
        ASSERT_TRUE(rt.tap("Canvas/Recordspanel/Biggest"));
        EXPECT_NE(textOf(rt, "Canvas/Replayview/Title")
                      .find("#" + std::to_string(stats.overall.biggestId) + " "),
                  std::string::npos);
        EXPECT_TRUE(ui.key("Escape"));
    }
    ASSERT_TRUE(rt.tap("Canvas/Recordspanel/Close"));
    EXPECT_EQ(rt.scene().find("Canvas/Recordspanel"), nullptr);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(RecordsUiTest, TheMenuRowStaysCentredWithTheRecordsButtonAndNoHandsAreSaidSo) {
    Runtime rt{Runtime::Options{}};
    registerGame(rt);
    RecordsUi ui(rt, path, 1000, logger());
    rt.loadScene("boot");
    rt.loadScene("0");
    const char* const row[] = {"Canvas/Setting", "Canvas/Start", "Canvas/Quit", "Canvas/Records"};
    std::vector<Rect> before;
    // The records button does not exist until sceneLoaded, so three rectangles are collected here
    // and four afterwards.
    for (const char* b : row)
        if (SceneObject* o = rt.scene().find(b)) before.push_back(o->rect());
    ASSERT_EQ(before.size(), 3u) << "the scene's own row: 設定, 開始遊戲, 離開";
    ui.sceneLoaded();

    // In order left to right, the gaps and sizes kept, the row's middle at the canvas's.
    std::vector<Rect> after;
    for (const char* b : row) after.push_back(rt.scene().find(b)->rect());
    // The gap is measured between the first two buttons of the untouched scene, and each pair in
    // the new row must keep it.
    const float gap = before[1].x - (before[0].x + before[0].w);
    for (size_t i = 0; i < after.size(); ++i) {
        // The added button has no earlier rectangle to compare with, so its width and height on
        // the canvas are left out here.
        if (i < before.size()) {
            EXPECT_EQ(after[i].w, before[i].w) << row[i];
            EXPECT_EQ(after[i].y, before[i].y) << row[i];
        }
        if (i > 0) {
            EXPECT_FLOAT_EQ(after[i].x, after[i - 1].x + after[i - 1].w + gap) << row[i];
        }
    }
    // Centred means equal margins on a canvas 1280 wide. If the row starts at 100 it must end at
    // 1180, and the two add up to 1280.
    EXPECT_FLOAT_EQ(after.front().x + after.back().x + after.back().w, 1280) << "not centred";

    ASSERT_TRUE(rt.tap("Canvas/Records"));
    EXPECT_EQ(textOf(rt, "Canvas/Recordspanel/Norecent"), "未有牌局紀錄");
    EXPECT_EQ(rt.scene().find("Canvas/Recordspanel/Hand0"), nullptr);
}

TEST_F(RecordsUiTest, AStoreThatCannotBeOpenedLeavesTheGameWithoutRecords) {
    fs::create_directories(path);  // a folder where the file should be
    sim::TableSim game(1, 1);
    RecordsUi ui(game.runtime(), path, 1000, logger());
    ui.sceneLoaded();
    ASSERT_TRUE(game.playHand());
    EXPECT_EQ(game.runtime().scene().find("Canvas/Winpan/Replay"), nullptr);
    // One line in all, although the scene was announced and a hand was played after the store
    // failed to open.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("hand records are not kept: ", 0), 0u) << log[0];
}

}  // namespace
}  // namespace hk::records
