#pragma once

// Plays hands of the mahjong table headless: the real scenes on the virtual clock, seat 1 driven
// by an autopilot that acts only through the taps and buttons a person uses. Header-only so that
// the tool and the benchmarks build the same driver.

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/allcsrd.hpp"
#include "table/register.hpp"
#include "table/rules/ai.hpp"

namespace hk::tool {

// Where the 144 tiles are when a hand ends.
struct TileCounts {
    int wall = 0, hands = 0, melds = 0, discards = 0, flowers = 0;
};

struct HandRecord {
    int hand = 0, mode = 0, dealer = 0, wind = 0, cook = 0;
    bool win = false;
    int winner = 0, discarder = 0;
    bool selfDraw = false;
    int fan = 0;
    bool falseWin = false;
    std::vector<std::string> items;
    std::array<int64_t, 4> delta{}, money{};  // seats 1..4
    int wallLeft = 0;
    TileCounts tiles;
    int turns = 0;  // discards made, claimed ones included
    double gameSeconds = 0;
};

enum class SimStop { none, bankrupt, stalled };

// A muted sound source: a long run would otherwise keep a record of every clip.
class SilentAudio : public Audio {
  public:
    void playOneShot(const std::string&, float) override {}
};

class TableSim {
  public:
    // Nothing the game waits for is further away than this; a longer wait (the play timer)
    // means the table is waiting for the person.
    static constexpr double kQuietHorizon = 10;
    // Far more prompts than any hand has (a hand has at most 144 draws and as many discards).
    static constexpr int kMaxAnswersPerHand = 2000;

    TableSim(int mode, uint64_t seed) : mode_(mode), runtime_(options(seed)) {
        registerProgressBehaviours(runtime_.registry());
        registerTableBehaviours(runtime_.registry());
        runtime_.loadScene("boot");
        Scene& boot = runtime_.scene();
        progress_ = boot.find("AllGameData")->get<Allgamedatanodestory>();
        progress_->gamemodei = mode;
        runtime_.loadScene("1");
        Scene& scene = runtime_.scene();
        table_ = scene.find("AllCard")->get<AllCsrd>();
        start_ = scene.find("Canvas/Start");
        owner_ = scene.find("Canvas/Owner");
        ownerThrow_ = scene.find("Canvas/Ownerthrow");
        eat_ = scene.find("Canvas/Eat");
        pass_ = scene.find("Canvas/Pass");
        toolOfferPass_ = scene.find("Canvas/Pan1/Pass");
        resultPanel_ = scene.find("Canvas/Winpan");
        nextHand_ = scene.find("Canvas/Winpan/Next");
        for (int seat = 1; seat <= 4; ++seat)
            resultLines_[seat - 1] =
                scene.find("Canvas/Winpan/Detail/Seat" + std::to_string(seat) + "v4");
        afterEvent_ = [this] { runtime_.afterEvent(); };
    }

    // Plays the next hand to its end, or says why the run cannot go on.
    std::optional<HandRecord> playHand() {
        if (stop_ != SimStop::none) return std::nullopt;
        const std::array<int64_t, 4> before = money();
        const double began = runtime_.scheduler().now();
        logMark_ = runtime_.device().logLines().size();
        if (hands_ == 0) {
            press(start_);
        } else {
            if (progress_->money <= 0) {
                stop_ = SimStop::bankrupt;
                return std::nullopt;
            }
            progress_->enery = 8;  // the run measures play, not meals
            press(nextHand_);
        }
        ++hands_;
        // A hand that did not begin (the panel is still up) would repeat the last one.
        if (shown(resultPanel_) || !playToResult()) {
            stop_ = SimStop::stalled;
            return std::nullopt;
        }
        return record(before, runtime_.scheduler().now() - began);
    }

    SimStop stopped() const { return stop_; }
    Allgamedatanodestory& progress() { return *progress_; }

  private:
    static Runtime::Options options(uint64_t seed) {
        Runtime::Options o;
        o.seed = seed;
        o.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
        o.store = std::make_unique<MemoryStore>();
        o.audio = std::make_unique<SilentAudio>();
        return o;
    }

    // A tap as a person makes it; true when it changed anything.
    bool press(SceneObject* control) {
        if (!control || !control->activeInHierarchy()) return false;
        const uint64_t version = runtime_.scene().version();
        const size_t pending = runtime_.scheduler().pending();
        runtime_.tap(control);
        return runtime_.scene().version() != version || runtime_.scheduler().pending() != pending;
    }

    static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }

    void runToQuiet() {
        Scheduler& s = runtime_.scheduler();
        while (s.pending() > 0 && s.nextDue() <= s.now() + kQuietHorizon) s.runNext(afterEvent_);
    }

    // Runs the hand, answering every prompt, until the result panel shows. False when the table
    // waits for something the autopilot cannot give, or keeps asking without the hand moving on.
    bool playToResult() {
        for (int answers = 0; answers < kMaxAnswersPerHand; ++answers) {
            runToQuiet();
            if (shown(resultPanel_)) return true;
            if (!answerPrompt()) return false;
        }
        return false;
    }

    // One answer to what the table waits for, in the order a sensible person would try: go on
    // without items, throw the dice, take a win, discard in his turn, let a claim go.
    bool answerPrompt() {
        if (press(toolOfferPass_) || press(owner_) || press(ownerThrow_) || press(eat_))
            return true;
        if (table_->player1turn == 1) return discard();
        return press(pass_);
    }

    bool discard() {
        player& human = *table_->Allplayers[1];
        const DiscardContext context{human.poswind, table_->wind, table_->cardjustupped, {}};
        const int pos = AI1(human.handlist, context);
        if (pos < 0) return false;
        return press(table_->allcards[human.handlist[pos]]);
    }

    std::array<int64_t, 4> money() const {
        return {progress_->money, table_->Allplayers[2]->playermoney,
                table_->Allplayers[3]->playermoney, table_->Allplayers[4]->playermoney};
    }

    HandRecord record(const std::array<int64_t, 4>& before, double seconds) {
        const AllCsrd& t = *table_;
        HandRecord r;
        r.hand = hands_;
        r.mode = mode_;
        r.dealer = t.boss;
        r.wind = t.wind;
        r.cook = t.cook;
        r.win = t.activeplayer != 0;
        if (r.win) readWin(r);
        r.money = money();
        for (size_t i = 0; i < 4; ++i) r.delta[i] = r.money[i] - before[i];
        r.wallLeft = static_cast<int>(t.backlist.size());
        r.tiles.wall = r.wallLeft;
        for (int s = 1; s <= 4; ++s) {
            const player& p = *t.Allplayers[s];
            r.tiles.hands += static_cast<int>(p.handlist.size());
            r.tiles.flowers += static_cast<int>(p.flowerlist.size());
            for (const auto& meld : p.openlist) r.tiles.melds += static_cast<int>(meld.size());
            for (int tile : p.throwlist) r.tiles.discards += tile >= 0 ? 1 : 0;
            r.turns += static_cast<int>(p.throwlist.size());
        }
        r.gameSeconds = seconds;
        return r;
    }

    // The win as the result panel tells it: each seat's last line names the winner, how he won
    // and the fan, and the seat that paid for the discard. The scored items are the names the
    // count writes to the log.
    void readWin(HandRecord& r) {
        r.winner = table_->activeplayer;
        for (int seat = 1; seat <= 4; ++seat) {
            const SceneObject* line = resultLines_[seat - 1];
            const std::string text = line && line->label() ? line->label()->text : "";
            if (readFan(text, "自摸: ", r.fan)) {
                r.winner = seat;
                r.selfDraw = true;
            } else if (readFan(text, "食胡: ", r.fan)) {
                r.winner = seat;
            } else if (readFan(text, "詐胡! 只有 ", r.fan)) {
                r.winner = seat;
                r.falseWin = true;
            } else if (text.rfind("出統: ", 0) == 0) {
                r.discarder = seat;
            }
        }
        const std::vector<std::string>& log = runtime_.device().logLines();
        for (size_t i = logMark_; i < log.size(); ++i)
            if (isItemName(log[i])) r.items.push_back(log[i]);
    }

    static bool readFan(const std::string& text, const std::string& prefix, int& fan) {
        if (text.rfind(prefix, 0) != 0) return false;
        fan = std::atoi(text.c_str() + prefix.size());
        return true;
    }

    // Item names are single words; the other log lines of a hand are sentences.
    static bool isItemName(const std::string& line) {
        if (line.empty()) return false;
        for (char c : line)
            if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        return true;
    }

    int mode_;
    Runtime runtime_;
    Allgamedatanodestory* progress_ = nullptr;
    AllCsrd* table_ = nullptr;
    SceneObject *start_ = nullptr, *owner_ = nullptr, *ownerThrow_ = nullptr, *eat_ = nullptr,
                *pass_ = nullptr, *toolOfferPass_ = nullptr, *resultPanel_ = nullptr,
                *nextHand_ = nullptr;
    std::array<SceneObject*, 4> resultLines_{};
    std::function<void()> afterEvent_;
    size_t logMark_ = 0;
    int hands_ = 0;
    SimStop stop_ = SimStop::none;
};

}  // namespace hk::tool
