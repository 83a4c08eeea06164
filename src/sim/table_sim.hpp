#pragma once

// Plays hands of the mahjong table headless: the real scenes on the virtual clock, seat 1 driven
// by an autopilot that acts only through the taps and buttons a person uses. It takes a win when
// the count reaches the table's minimum (or every win offered), declares ready whenever it can,
// claims as a computer seat of the Hong Kong table does and discards by the keep-score policy; the
// items autopilot also uses the items it carries. The hkmj tool, the tests and the benchmarks all
// drive the table through this one class.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "sim/item_autopilot.hpp"
#include "sim/policy_pilot.hpp"
#include "table/allcsrd.hpp"
#include "table/rules/seat_policy.hpp"

namespace hk::sim {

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
    bool refilled = false;       // seat 1 began the hand with its starting money given back
    bool incompleteWin = false;  // the winner's hand was no complete hand (never expected)
};

enum class SimStop { none, bankrupt, stalled };

enum class Autopilot { basic, items };

struct SimOptions {
    Autopilot autopilot = Autopilot::basic;
    // Items 1..6 carried when the run begins; none given: the progress object's own.
    std::optional<std::array<int, 6>> stock;
    // Take every win the table offers, also below its minimum (a false win); by default only
    // those whose count reaches the minimum.
    bool takeEveryWin = false;
    // A bankrupt seat 1 gets its starting money back and plays on instead of ending the run.
    bool refill = false;
    // The policy of each computer seat (index = seat; 0 and 1 unused).
    std::array<SeatPolicy, 5> computers{};
    // Seat 1: the autopilot (`table`), or a computer policy played through its buttons.
    SeatPolicy seatOne = SeatPolicy::table;
};

// A muted sound source: a long run would otherwise keep a record of every clip. It remembers the
// last win call heard, which tells a self-drawn win (clip 38) from one on a discard (clip 39).
class SilentAudio : public Audio {
  public:
    void playOneShot(const std::string& path, float) override;
    int lastWinCall = 0;
};

class TableSim {
  public:
    // Far more prompts than any hand has (a hand has at most 144 draws and as many discards).
    static constexpr int kMaxAnswersPerHand = 2000;

    TableSim(int mode, uint64_t seed, const SimOptions& simOptions = {});

    // Plays the next hand to its end, or says why the run cannot go on.
    std::optional<HandRecord> playHand();

    SimStop stopped() const { return stop_; }
    // The game being played, for observers such as the hand recorder.
    Runtime& runtime() { return runtime_; }
    // How many times seat 1's money was given back.
    int refills() const { return refills_; }
    Allgamedatanodestory& progress() { return *progress_; }
    // The table as the last hand left it, for checks of what the autopilot did.
    const AllCsrd& table() const { return *table_; }

  private:
    static Runtime::Options options(uint64_t seed, SilentAudio*& audio);

    // A tap as a person makes it; true when it changed anything.
    bool press(SceneObject* control);
    static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
    void runToQuiet();
    bool playToResult();
    bool answerPrompt();
    bool pressFirst(const std::vector<SceneObject*>& controls);
    bool declareReady();
    static int shownNumber(const SceneObject& o);
    long moment() const;
    bool discard();
    std::array<int64_t, 4> money() const;
    HandRecord record(const std::array<int64_t, 4>& before, double seconds);
    void readWin(HandRecord& r);
    static bool readFan(const std::string& text, const std::string& prefix, int& fan);
    static bool isItemName(const std::string& line);

    int mode_;
    SilentAudio* audio_ = nullptr;  // owned by the runtime
    Runtime runtime_;
    Allgamedatanodestory* progress_ = nullptr;
    AllCsrd* table_ = nullptr;
    SceneObject *start_ = nullptr, *owner_ = nullptr, *ownerThrow_ = nullptr, *eat_ = nullptr,
                *pass_ = nullptr, *toolOfferPass_ = nullptr, *resultPanel_ = nullptr,
                *nextHand_ = nullptr, *listen_ = nullptr;
    std::vector<SceneObject*> claims_, ownKongs_;
    std::unique_ptr<ItemAutopilot> items_;
    std::unique_ptr<PolicyPilot> policy_;
    std::array<SceneObject*, 4> resultLines_{};
    std::vector<std::string> handItems_;  // scored items logged since the hand began
    int hands_ = 0;
    SimStop stop_ = SimStop::none;
    bool takeEveryWin_ = false, refill_ = false;
    int64_t startMoney_ = 0;
    int refills_ = 0;
    bool refilledNow_ = false;
};

}  // namespace hk::sim
