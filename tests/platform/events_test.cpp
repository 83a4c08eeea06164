/*
 * Checks, through a Runtime reading scene files from a temporary folder, how loading, start steps,
 * taps and timed routines follow one another. The fixture writes small JSON scenes and registers a
 * Recorder behaviour whose steps append lines to one shared log, which the tests compare with the
 * expected order. Some Recorders act by their object's name, destroying an object or asking for
 * another scene, so the names in the JSON and the checks in the Recorder must stay in step.
 * Loading itself writes start lines, so tests about later steps clear the log after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime.hpp"

namespace hk {
namespace {

namespace fs = std::filesystem;

// Writes down every step the platform hands it, under its object's name.
class Recorder : public Behaviour {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    std::string_view typeName() const override { return "Recorder"; }
    void start() override {
        log_.push_back("start " + object().name());
        // A start step may tidy the scene up before later objects start.
        if (object().name() == "Tidy") platform().scene().destroy(platform().scene().find("Spare"));
        // Scene c holds Forward and relay holds Relay, so one load of c passes through two
        // requests made from start steps before it ends in b.
        if (object().name() == "Forward") platform().scenes->load("relay");
        if (object().name() == "Relay") platform().scenes->load("b");
    }
    void onTap() override { log_.push_back("tap " + object().name()); }
    bool call(std::string_view method, int arg) override {
        // The scene's name goes into the line so that a test can tell whether the call ran before
        // or after the scene change it asks for.
        log_.push_back(std::string(method) + " " + std::to_string(arg) + " in " +
                       platform().scene().name());
        if (method == "Leave") platform().scenes->load("b");
        return true;
    }
    // Accepting every name lets the scene files bind buttons to Leave and Open, since loading
    // refuses a button whose target has no such method.
    bool handlesCall(std::string_view) const override { return true; }

  private:
    std::vector<std::string>& log_;
};

class EventTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time from sharing, or removing, one
    // another's folder.
    EventTest() : dir(fs::temp_directory_path() / ("hkmj-scenes-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        write("a", R"({"objects": [
            {"name": "Tidy", "behaviours": ["Recorder"]},
            {"name": "Spare", "behaviours": ["Recorder"]},
            {"name": "Board", "behaviours": ["Recorder"]},
            {"name": "Canvas", "onScreen": true, "rect": [0, 0, 1280, 720], "children": [
              {"name": "Leave", "shape": "button", "rect": [0, 0, 100, 50],
               "button": {"target": "Board", "behaviour": "Recorder", "call": "Leave", "arg": 2}},
              {"name": "Locked", "shape": "button", "interactable": false,
               "button": {"target": "Board", "call": "Open"}},
              {"name": "Picture", "shape": "image", "behaviours": ["Recorder"]},
              {"name": "Label", "shape": "text"}]}]})");
        write("b", R"({"objects": [{"name": "Hall", "behaviours": ["Recorder"]}]})");
        write("c", R"({"objects": [{"name": "Forward", "behaviours": ["Recorder"]}]})");
        write("relay", R"({"objects": [{"name": "Relay", "behaviours": ["Recorder"]}]})");
        // This is valid JSON, but the position has two numbers where three are expected, so it
        // fails as a definition and not as text.
        write("broken", R"({"objects": [{"name": "A", "position": [1, 2]}]})");
        Runtime::Options o;
        o.sceneDir = dir.string();
        rt = std::make_unique<Runtime>(std::move(o));
        rt->registry().add("Recorder", [this] { return std::make_unique<Recorder>(log); });
    }
    ~EventTest() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& json) {
        std::ofstream(dir / (name + ".json")) << json;
    }

    fs::path dir;
    std::vector<std::string> log;
    // Declared after log so that it is destroyed first: the behaviours in its scene hold
    // references to log.
    std::unique_ptr<Runtime> rt;
};

TEST_F(EventTest, StartStepsRunInFileOrderAndSkipObjectsDestroyedBeforeTheirTurn) {
    rt->loadScene("a");
    EXPECT_EQ(log, (std::vector<std::string>{"start Tidy", "start Board", "start Picture"}));
    EXPECT_EQ(rt->scene().find("Spare"), nullptr);
}

TEST_F(EventTest, TapsReachButtonsWhenUsableAndOtherwiseTheObjectsBehaviours) {
    rt->loadScene("a");
    log.clear();
    struct Case {
        const char* path;
        bool acted;
        const char* logged;
    } cases[] = {
        {"Canvas/Picture", true, "tap Picture"},  // on screen, no button: its behaviour
        {"Board", true, "tap Board"},
        {"Canvas/Locked", false, nullptr},  // shown but not interactable
        {"Canvas/Label", false, nullptr},   // nothing listens
        {"Nowhere", false, nullptr},
    };
    for (auto& c : cases) {
        log.clear();
        EXPECT_EQ(rt->tap(c.path), c.acted) << c.path;
        if (c.logged)
            EXPECT_EQ(log, std::vector<std::string>{c.logged}) << c.path;
        else
            EXPECT_TRUE(log.empty()) << c.path;
    }
    rt->scene().find("Board")->setActive(false);
    EXPECT_FALSE(rt->tap("Board"));
}

TEST_F(EventTest, AButtonsSceneChangeWaitsForTheEndOfTheTapAndRoutinesEndWithTheirScene) {
    rt->loadScene("a");
    int fired = 0;
    // Board owns this routine, so replacing scene "a" has to end it. The count staying 0 after
    // runUntilIdle shows that it was dropped and not merely still waiting.
    rt->scheduler().after(5, rt->scene().find("Board"), [&] { ++fired; });
    log.clear();
    EXPECT_TRUE(rt->tap("Canvas/Leave"));
    // The call ran while scene "a" was still loaded, then "b" replaced it.
    EXPECT_EQ(log, (std::vector<std::string>{"Leave 2 in a", "start Hall"}));
    EXPECT_EQ(rt->scene().name(), "b");
    EXPECT_EQ(rt->scene().find("Board"), nullptr);
    EXPECT_TRUE(rt->runUntilIdle());
    EXPECT_EQ(fired, 0);
}

TEST_F(EventTest, ASceneMayAskForTheNextOneFromItsStartStep) {
    rt->loadScene("c");
    EXPECT_EQ(rt->scene().name(), "b");
    EXPECT_EQ(log, (std::vector<std::string>{"start Forward", "start Relay", "start Hall"}));
}

TEST_F(EventTest, AMissingOrBrokenSceneFileNamesItsPath) {
    rt->loadScene("b");
    for (const char* name : {"missing", "broken"}) {
        try {
            rt->loadScene(name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            std::string path = (dir / (std::string(name) + ".json")).string();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // Both failed loads leave the scene loaded before them as the current one.
    EXPECT_EQ(rt->scene().name(), "b");
}

TEST(RuntimeTest, ASceneFolderIsRequired) {
    EXPECT_THROW(Runtime(Runtime::Options{}), std::invalid_argument);
}

}  // namespace
}  // namespace hk
