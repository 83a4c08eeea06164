#pragma once

// The real table scene on the headless platform, for the tests of its pieces and buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/register.hpp"

namespace hk {

class PiecesTable : public testing::Test {
  public:
    void SetUp() override {
        Runtime::Options options;
        options.seed = 5;
        options.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
        runtime = std::make_unique<Runtime>(std::move(options));
        registerProgressBehaviours(runtime->registry());
        registerTableBehaviours(runtime->registry());
        runtime->loadScene("boot");
        progress = runtime->scene().find("AllGameData")->get<Allgamedatanodestory>();
        progress->gamemodei = 1;
        runtime->loadScene("1");
        table = runtime->scene().find("AllCard")->get<AllCsrd>();
    }

    bool shown(const std::string& path) const {
        SceneObject* o = runtime->scene().find(path);
        return o && o->activeInHierarchy();
    }

    // Runs the routines due within a few seconds: what the table does before it waits for
    // the person again.
    void settle() {
        Scheduler& s = runtime->scheduler();
        while (s.pending() > 0 && s.nextDue() <= s.now() + 10)
            s.runNext([this] { runtime->afterEvent(); });
    }

    // Plays on as a person who only throws the dice and lets every offer go, until the human
    // may discard.
    void untilHumanDiscards() {
        runtime->tap("Canvas/Start");
        for (int answers = 0; answers < 500; ++answers) {
            settle();
            if (table->turn.player1turn == 1) return;
            if (!runtime->tap("Canvas/Owner") && !runtime->tap("Canvas/Ownerthrow") &&
                !runtime->tap("Canvas/Pass"))
                FAIL() << "the table waits for something else";
        }
        FAIL() << "the human never got his turn";
    }

    player& human() const { return table->seat(kHumanSeat); }
    SceneObject& piece(int tile) const { return *table->wall.allcards[tile]; }
    BoxPosition& box(int tile) const { return *piece(tile).get<BoxPosition>(); }

    std::unique_ptr<Runtime> runtime;
    Allgamedatanodestory* progress = nullptr;
    AllCsrd* table = nullptr;
};

}  // namespace hk
