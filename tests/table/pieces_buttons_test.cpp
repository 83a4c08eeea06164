// The table buttons reach the table's operations; the scene's buttons all name one that exists.

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "pieces_table.hpp"
#include "table/btn_script.hpp"

namespace hk {
namespace {

// Checks the table's buttons from both ends: the names written in the scene file must be ones
// BtnScript handles, and calling a name must change the table, the progress or the store. The
// helper looks the behaviour up again on each call, because the second test replaces the runtime
// for every case.
BtnScript& buttons(Runtime& runtime) {
    return *runtime.scene().find("TableButtons")->get<BtnScript>();
}

TEST_F(PiecesTable, EveryButtonOfTheSceneNamesAnOperation) {
    std::ifstream file(runtime->scenes().sceneDir() + "/1.json");
    const auto scene = nlohmann::json::parse(file);
    int seen = 0;
    // A std::function, so that the lambda can call itself for children at any depth.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& objects) {
        for (const auto& o : objects) {
            // A button without a behaviour reads as an empty string and is passed over.
            if (o.contains("button") && o["button"].value("behaviour", "") == "BtnScript") {
                EXPECT_TRUE(BtnScript::handles(o["button"]["call"].get<std::string>()))
                    << o["name"];
                ++seen;
            }
            if (o.contains("children")) walk(o["children"]);
        }
    };
    walk(scene["objects"]);
    // Without this the test would pass on a scene in which the walk found no button.
    EXPECT_GT(seen, 0);
    EXPECT_FALSE(BtnScript::handles("Btnnothing"));
    EXPECT_FALSE(buttons(*runtime).call("Btnnothing", 0));
}

// Each case prepares the fixture, makes one call by name and checks the effect. The lambdas take
// the fixture as a parameter and so read the pointers of the current set-up.
TEST_F(PiecesTable, ButtonsReachTheirTableOperations) {
    const struct {
        const char* name;
        std::function<void(PiecesTable&)> before;
        const char* method;
        int arg;
        std::function<void(PiecesTable&)> check;
    } cases[] = {
        {"start", [](PiecesTable&) {}, "Btnstart", 1,
         [](PiecesTable& f) {
             EXPECT_EQ(f.table->turn.cook, 1);
             EXPECT_FALSE(f.shown("Canvas/Start"));
             EXPECT_TRUE(f.shown("Canvas/Owner")) << "no items, so straight to the dice";
         }},
        {"find the dealer", [](PiecesTable& f) { f.runtime->tap("Canvas/Start"); }, "Btnfindowner",
         0,
         [](PiecesTable& f) {
             EXPECT_FALSE(f.shown("Canvas/Owner"));
             // The button goes at once, but the dealer is known only after the waiting routines
             // have run.
             f.settle();
             EXPECT_NE(f.table->turn.boss, 0);
         }},
        {"next hand when broke", [](PiecesTable& f) { f.progress->money = 0; }, "Btnnextcook", 0,
         [](PiecesTable& f) {
             EXPECT_EQ(f.runtime->scene().find("Canvas/Winpan/NocardT")->label()->text, "破產了!");
         }},
        {"bread",
         [](PiecesTable& f) {
             f.progress->enery = 0;
             f.progress->hasbreadornot = 1;
         },
         "Btneatbread", 0,
         [](PiecesTable& f) {
             // One bread is used up and energy goes from 0 to 8.
             EXPECT_EQ(f.progress->enery, 8);
             EXPECT_EQ(f.progress->hasbreadornot, 0);
         }},
        {"leave for the start menu", [](PiecesTable& f) { f.progress->money = 12345; },
         "Btnbackmanual", 0,
         [](PiecesTable& f) {
             EXPECT_EQ(f.runtime->store().getText("savemoney"), "12345");
             // The change of scene is only queued by the call, while the money is already in the
             // store, as text.
             EXPECT_TRUE(f.runtime->scenes().hasPending());
         }},
        {"leave for the game room", [](PiecesTable& f) { f.progress->enery = 3; }, "Btnbackgamerom",
         0,
         [](PiecesTable& f) {
             EXPECT_EQ(f.runtime->store().getInt("saveenery"), 3);
             EXPECT_TRUE(f.runtime->scenes().hasPending());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new runtime and points table and progress into it, so that no case sees the
        // money, energy or pending scene of the one before.
        SetUp();
        c.before(*this);
        EXPECT_TRUE(buttons(*runtime).call(c.method, c.arg));
        c.check(*this);
    }
}

}  // namespace
}  // namespace hk
