/*
 * Re-runs a recorded hand in a new runtime and compares the outcome with the record. `setUpHand`
 * loads the scenes and restores progress, table, clock and generator from `record.start`;
 * `playInputs` then makes the taps and lets the hand run out. Between those two steps `replay`
 * attaches a `HandRecorder` to the same runtime, and the record it hands back is what gets
 * compared. `generator_` outlives the runtime, so a later replay can go on from where the last one
 * left the draws.
 */
#include "records/replay.hpp"

#include <optional>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "records/hand_recorder.hpp"
#include "table/allcsrd.hpp"
#include "table/register.hpp"
#include "table/table_codes.hpp"

namespace hk::records {

namespace {

// Sound is not played in a replay, nor kept.
class MutedAudio : public Audio {
  public:
    void playOneShot(const std::string&, float) override {}
};

std::string inputText(const HandRecord& record, size_t k) {
    const HandInput& in = record.inputs[k];
    return "tap " + std::to_string(k) + " (" + in.tap + " at " + std::to_string(in.time) + " s)";
}

}  // namespace

void setUpHand(Runtime& runtime, const HandRecord& record, Random& generator) {
    const HandStart& s = record.start;
    registerProgressBehaviours(runtime.registry());
    registerTableBehaviours(runtime.registry());
    runtime.loadScene("boot");
    auto* progress = runtime.scene().find("AllGameData")->get<Allgamedatanodestory>();
    // The mode is written between the two loads, so the table scene starts with it in place. The
    // remaining values are written after the second load and so replace whatever loading left
    // there.
    progress->gamemodei = record.mode;
    runtime.loadScene("1");
    AllCsrd& table = *runtime.scene().find("AllCard")->get<AllCsrd>();

    progress->money = s.money[0];
    progress->enery = s.energy;
    progress->hasbreadornot = s.bread;
    progress->hasbagornot = s.bag;
    for (size_t i = 0; i < 6; ++i) {
        progress->alltools[i][2] = s.items[i];
        progress->alltools[i][3] = s.capacity[i];
    }
    PlayerSettings& settings = runtime.platform().settings;
    // A speed text other than "instant" or "fast" falls back to normal.
    settings.computerSpeed = s.speed == "instant" ? ComputerSpeed::instant
                             : s.speed == "fast"  ? ComputerSpeed::fast
                                                  : ComputerSpeed::normal;
    settings.secondClickDiscard = s.secondTap;
    table.turn.boss = s.dealer;
    table.turn.wind = s.wind;
    table.turn.cook = s.cook;
    table.scoring.continueboss = s.dealerWins;
    table.turn.activeplayer = s.lastWinner;
    table.turn.cardjustupped = s.lastChow;
    table.scoring.firstgame = s.firstPanel;
    table.seat(kHumanSeat).playermoney = s.money[0];
    // Seats count from 1 but `money` from 0, so seat 2 takes `money[1]`. Seat 1's money is kept
    // twice, in the progress and at the table, and both copies get `money[0]`.
    for (int seat = 2; seat <= 4; ++seat) table.seat(Seat(seat)).playermoney = s.money[seat - 1];
    if (s.dealer != 0) {
        // A later hand begins from the last hand's result panel.
        table.ui.scrollview->setActive(true);
        table.ui.windobj->setSprite("Pic/UI/" + std::to_string(s.wind + 27));
    }

    Scheduler& clock = runtime.scheduler();
    // The clock is moved forward but not back, and the events due on the way are run. This comes
    // before the generator is placed, so draws made by those events do not shift the hand's own.
    if (s.clock > clock.now()) clock.advanceTo(s.clock, [&runtime] { runtime.afterEvent(); });
    // A generator at 500 draws of the same seed can go on to 800, but for 300 it has to start
    // again from the seed.
    if (generator.seed() != s.seed || generator.draws() > s.draws) generator = Random(s.seed);
    generator.restore(s.seed, s.draws);
    // Placed last, this copy overwrites the draws used up by loading and by the clock.
    runtime.device().random() = generator;
}

bool playInputs(Runtime& runtime, const HandRecord& record, size_t next, std::string& problem) {
    Scheduler& clock = runtime.scheduler();
    const auto afterEvent = [&runtime] { runtime.afterEvent(); };
    for (size_t k = next; k < record.inputs.size(); ++k) {
        const HandInput& in = record.inputs[k];
        // Taps of one instant follow each other with nothing run between them.
        if (in.time > clock.now()) clock.advanceTo(in.time, afterEvent);
        // The first tap that fails ends the replay of inputs: later taps are not tried and the run
        // to the end below is skipped.
        if (!runtime.tap(in.tap)) {
            problem = inputText(record, k) + " found nothing to tap";
            return false;
        }
    }
    // The limit is measured again from the present time on each pass, so a chain of close events
    // runs to its end, while one due beyond `kQuietHorizon` stops the loop.
    while (clock.pending() > 0 && clock.nextDue() <= clock.now() + kQuietHorizon)
        clock.runNext(afterEvent);
    return true;
}

ReplayResult Replayer::replay(const HandRecord& record) {
    Runtime::Options options;
    options.seed = record.start.seed;
    options.sceneDir = sceneDir_;
    options.audio = std::make_unique<MutedAudio>();
    Runtime runtime(std::move(options));
    setUpHand(runtime, record, generator_);

    ReplayResult result;
    std::optional<HandRecord> replayed;
    // Attached after the set-up and before the first tap. `replayed` stays empty unless the
    // recorder hands over a record.
    HandRecorder recorder(runtime, [&replayed](HandRecord&& r) { replayed = std::move(r); });
    std::string problem;
    const bool tapped = playInputs(runtime, record, 0, problem);
    generator_ = runtime.device().random();

    if (replayed) result.events = replayed->events;
    // Compares the common length first; a difference in length counts only when that part agrees.
    const size_t n = std::min(result.events.size(), record.events.size());
    for (size_t k = 0; k < n && result.firstDifferentEvent < 0; ++k)
        if (!(result.events[k] == record.events[k])) {
            result.firstDifferentEvent = static_cast<int>(k);
            result.difference = "event " + std::to_string(k) + " differs: recorded \"" +
                                describe(record.events[k]) + "\", replayed \"" +
                                describe(result.events[k]) + "\"";
        }
    // With 40 events recorded and 38 replayed, `n` is 38 and event 38 is named as missing,
    // followed by the failed tap if there was one.
    if (result.firstDifferentEvent < 0 && result.events.size() != record.events.size()) {
        result.firstDifferentEvent = static_cast<int>(n);
        result.difference =
            n < record.events.size()
                ? "event " + std::to_string(n) + " (\"" + describe(record.events[n]) +
                      "\") never happened in the replay" + (tapped ? "" : ": " + problem)
                : "the replay went on past the recorded end: event " + std::to_string(n) + " \"" +
                      describe(result.events[n]) + "\"";
    }
    // Here the events agree, so `firstDifferentEvent` stays -1 although `difference` is filled.
    if (result.firstDifferentEvent < 0 && !tapped) result.difference = problem;
    if (result.firstDifferentEvent < 0 && result.difference.empty() && replayed &&
        replayed->inputs != record.inputs)
        result.difference = "the replay's taps differ from the record's";
    result.matches = result.difference.empty() && replayed.has_value();
    // Without a replayed record `result.events` is empty, so a record that has events was already
    // reported above as missing event 0.
    if (!replayed && result.difference.empty()) result.difference = "the hand did not end";
    return result;
}

}  // namespace hk::records
