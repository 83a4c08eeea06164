// hkmj sim: plays consecutive hands of one table mode and reports each hand and the run.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>
#include <type_traits>

#include "args.hpp"
#include "commands.hpp"
#include "records/hand_recorder.hpp"
#include "records/record_store.hpp"
#include "sim/ordered_jobs.hpp"
#include "sim/table_sim.hpp"
#include "sim_arena.hpp"

namespace hk::tool {

namespace {

using sim::Autopilot;
using sim::HandRecord;
using sim::SimOptions;
using sim::SimStop;
using sim::TableSim;

// The largest --hands; the usage text at the end of the file writes it out as a plain number.
constexpr int64_t kMaxHands = 100'000'000;
constexpr int kMaxStock = 9999;

std::string fixed1(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A number with one decimal, written as "%.1f" writes it.
struct OneDecimal {
    // Being a type of its own picks the right overload of Line: a bare double matches none of them
    // and does not compile, so a number cannot slip into the report with an unplanned count of
    // decimals.
    double value;
};

// One line of the report built in place: a stream set up for every hand cost more than the
// rest of the line's making. Room for a whole line is taken at once, not grown four times.
class Line {
  public:
    Line() { text_.reserve(kUsualLength); }
    Line& operator<<(std::string_view s) {
        text_ += s;
        return *this;
    }
    // bool and char are shut out because they would not print as the text a caller expects; a flag
    // has to go through boolText first.
    template <class Int>
    requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool> &&
             !std::is_same_v<Int, char>) Line&
    operator<<(Int v) {
        // The longest 64-bit integer takes 20 characters, so 24 are enough. to_chars writes no
        // terminating zero, which is why the end pointer it returns bounds the append.
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
        return *this;
    }
    Line& operator<<(OneDecimal v) {
        char digits[32];
        // to_chars ignores the locale, so the decimal mark is a point, as JSON needs.
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, v.value,
                                           std::chars_format::fixed, 1)
                                 .ptr);
        return *this;
    }
    // The separator goes before each value but the first, so three values give [1,2,3] and an
    // empty array gives []. The elements must themselves be something a Line can take.
    template <class Array>
    Line& list(const Array& values) {
        text_ += '[';
        for (size_t i = 0; i < values.size(); ++i) *this << (i ? "," : "") << values[i];
        text_ += ']';
        return *this;
    }
    // Item names are the game's own identifiers: letters and digits, nothing to escape.
    Line& names(const std::vector<std::string>& names) {
        text_ += '[';
        for (size_t i = 0; i < names.size(); ++i) *this << (i ? ",\"" : "\"") << names[i] << "\"";
        text_ += ']';
        return *this;
    }
    // Moves the text out, so this is the last call on a Line.
    std::string take() { return std::move(text_); }

  private:
    static constexpr size_t kUsualLength = 400;  // a hand's line, text (140) or JSON (370)
    std::string text_;
};

const char* boolText(bool b) { return b ? "true" : "false"; }

// All keys are written for a drawn hand too, winner and discarder included, so a reader has to go
// by "result" before using them.
std::string handJson(const HandRecord& r) {
    Line o;
    o << "{\"hand\":" << r.hand << ",\"mode\":" << r.mode << ",\"dealer\":" << r.dealer
      << ",\"wind\":" << r.wind << ",\"cook\":" << r.cook << ",\"result\":\""
      << (r.win ? "win" : "draw") << "\",\"winner\":" << r.winner
      << ",\"discarder\":" << r.discarder << ",\"self_draw\":" << boolText(r.selfDraw)
      << ",\"fan\":" << r.fan << ",\"false_win\":" << boolText(r.falseWin) << ",\"items\":";
    // Each statement ends on a key whose value the next one writes, so their order is fixed. list
    // and names return the Line, which lets the chain run on after the array.
    o.names(r.items) << ",\"delta\":";
    o.list(r.delta) << ",\"money\":";
    o.list(r.money) << ",\"wall_left\":" << r.wallLeft << ",\"tiles\":{\"wall\":" << r.tiles.wall
                    << ",\"hands\":" << r.tiles.hands << ",\"melds\":" << r.tiles.melds
                    << ",\"discards\":" << r.tiles.discards << ",\"flowers\":" << r.tiles.flowers
                    << "},\"turns\":" << r.turns
                    << ",\"game_seconds\":" << OneDecimal{r.gameSeconds} << "}";
    return o.take();
}

std::string handText(const HandRecord& r) {
    Line o;
    o << "hand " << r.hand << ": mode " << r.mode << ", dealer " << r.dealer << ", wind " << r.wind
      << ", cook " << r.cook << ": ";
    // Unlike the JSON form, a drawn hand leaves out winner, fan and discarder altogether.
    if (!r.win) {
        o << "drawn hand";
    } else {
        o << "seat " << r.winner << (r.falseWin ? " false win, " : " wins ") << r.fan << " fan";
        if (r.selfDraw)
            o << ", self-drawn";
        else
            o << " on seat " << r.discarder << "'s discard";
    }
    o << "; money " << r.money[0] << " " << r.money[1] << " " << r.money[2] << " " << r.money[3]
      << "; wall " << r.wallLeft << ", " << r.turns << " discards, " << OneDecimal{r.gameSeconds}
      << " s";
    return o.take();
}

// hands is always wins plus draws, and a false win is counted in wins as well as in falseWins: "10
// wins (2 false)" means eight valid ones. The arena's SeatTally differs, keeping false wins out of
// wins.
struct Totals {
    int hands = 0, wins = 0, draws = 0, falseWins = 0, incompleteWins = 0;
    double gameSeconds = 0;
    void add(const HandRecord& r) {
        ++hands;
        (r.win ? wins : draws) += 1;
        falseWins += r.falseWin ? 1 : 0;
        incompleteWins += r.incompleteWin ? 1 : 0;
        gameSeconds += r.gameSeconds;
    }
};

// Gives a null pointer when the table has not stopped, so callers must test it before printing;
// the summaries write null or leave the phrase out.
const char* stopName(SimStop s) {
    switch (s) {
        case SimStop::bankrupt:
            return "bankrupt";
        case SimStop::stalled:
            return "stalled";
        case SimStop::none:
            break;
    }
    return nullptr;
}

// "4,4,16,16,20,8": the counts of items 1 to 6.
std::array<int, 6> readStock(const std::string& text) {
    std::array<int, 6> stock{};
    size_t at = 0;
    for (size_t i = 0; i < stock.size(); ++i) {
        // The first five counts end at a comma and the sixth takes all the rest. For
        // "1,2,3,4,5,6,7" the last part is therefore "6,7", which the check below refuses because
        // parsing stops at the comma.
        const size_t end = i + 1 < stock.size() ? text.find(',', at) : text.size();
        // A missing comma still yields a part, the rest of the text, but the check below refuses
        // it by its end. The start stays in range, since at is at most one past a comma that was
        // found.
        const std::string part =
            text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        int value = -1;
        const auto [stop, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use and skips no blanks, so the whole
        // part must have been consumed: "4x" and " 4" both fail. A minus sign does parse for an
        // int, which is why value < 0 is tested.
        if (end == std::string::npos || ec != std::errc() || stop != part.data() + part.size() ||
            part.empty() || value < 0 || value > kMaxStock)
            throw UsageError("sim: --stock needs six counts 0 to " + std::to_string(kMaxStock) +
                             " separated by commas, not '" + text + "'");
        stock[i] = value;
        at = end + 1;
    }
    return stock;
}

// Reads the options that a single table, the arena and a --seeds run have in common. The arena
// later overrides the seats' policies and the refill in its own copy.
SimOptions readOptions(const Flags& flags) {
    SimOptions options;
    const std::string autopilot = flags.text("--autopilot", "basic");
    if (autopilot == "items")
        options.autopilot = Autopilot::items;
    else if (autopilot != "basic")
        throw UsageError("sim: --autopilot is basic or items, not '" + autopilot + "'");
    options.takeEveryWin = flags.has("--take-every-win");
    options.refill = flags.has("--refill");
    if (flags.has("--stock")) {
        // --stock without the items autopilot is an error, so a user is not left thinking that the
        // counts had an effect.
        if (options.autopilot != Autopilot::items)
            throw UsageError("sim: --stock goes with --autopilot items");
        options.stock = readStock(flags.text("--stock", ""));
    }
    return options;
}

// Bounds the seeds of the whole list, not of each range in it.
constexpr int64_t kMaxSeeds = 1'000'000;

// "1-100" or "5,9,20-30": the seeds of independent tables, in the order given.
std::vector<uint64_t> readSeeds(const std::string& text) {
    std::vector<uint64_t> seeds;
    // Builds the error and leaves the throwing to the caller, so each place that gives up shows it
    // with its own throw.
    auto bad = [&] {
        return UsageError(
            "sim: --seeds takes seeds and ranges of seeds separated by commas (1-100 "
            "or 5,9,20-30), at most " +
            std::to_string(kMaxSeeds) + " in all, not '" + text + "'");
    };
    auto number = [&](std::string_view part) {
        uint64_t value = 0;
        const auto [stop, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The upper bound is the same as that of --seed. from_chars takes no minus sign for an
        // unsigned type, so "1--5" fails on its second half.
        if (part.empty() || ec != std::errc() || stop != part.data() + part.size() ||
            value > uint64_t(INT64_MAX))
            throw bad();
        return value;
    };
    // A view that shrinks from the front as parts are read; it points into text, which outlives
    // the loop.
    std::string_view rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        // Without a comma substr takes all that remains, and the loop ends after this part. A
        // trailing comma leads to one more round with an empty part, which number refuses.
        const std::string_view part = rest.substr(0, comma);
        const size_t dash = part.find('-');
        const uint64_t first = number(part.substr(0, dash));
        const uint64_t last =
            dash == std::string_view::npos ? first : number(part.substr(dash + 1));
        // The order of the tests matters: with last below first the unsigned difference would
        // wrap. A range holds last - first + 1 seeds, hence the >=: on an empty list 1-1000000
        // gives 999999 and passes, 1-1000001 gives 1000000 and fails. Refusing here, before
        // anything is stored, keeps a huge range from filling memory.
        if (last < first || last - first >= uint64_t(kMaxSeeds) - seeds.size()) throw bad();
        // last is at most INT64_MAX, so the unsigned counter can step past it and end the loop.
        // Seeds named twice are kept twice and played twice.
        for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return seeds;
}

// One table of a --seeds run: its lines, ready to print, and its totals.
struct SeedRun {
    uint64_t seed = 0;
    std::string lines;
    Totals totals;
    int refills = 0;
    SimStop stop = SimStop::none;
};

// Runs as one job of runSeeds, so it gathers its output in its own stream and leaves std::cout to
// the caller; lines of two tables would otherwise mix. A table that stops early still gets its
// summary line, with the reason.
SeedRun playSeed(uint64_t seed, int mode, int64_t hands, const SimOptions& options, bool json) {
    SeedRun run;
    run.seed = seed;
    std::ostringstream out;
    out << (json ? "{\"seed\":" + std::to_string(seed) + "}" : "seed " + std::to_string(seed))
        << "\n";
    TableSim sim(mode, seed, options);
    for (int64_t h = 0; h < hands; ++h) {
        const std::optional<HandRecord> r = sim.playHand();
        if (!r) break;
        run.totals.add(*r);
        out << (json ? handJson(*r) : handText(*r)) << "\n";
    }
    // Refills and the stop reason are read after the last hand, when they are final.
    run.refills = sim.refills();
    run.stop = sim.stopped();
    const Totals& t = run.totals;
    const char* stop = stopName(run.stop);
    if (json)
        out << "{\"seed_summary\":{\"seed\":" << seed << ",\"hands\":" << t.hands
            << ",\"wins\":" << t.wins << ",\"draws\":" << t.draws
            << ",\"false_wins\":" << t.falseWins << ",\"incomplete_wins\":" << t.incompleteWins
            << ",\"refills\":" << run.refills
            << ",\"stopped\":" << (stop ? std::string("\"") + stop + "\"" : "null") << "}}\n";
    else
        out << "seed " << seed << ": " << t.hands << " hands: " << t.wins << " wins ("
            << t.falseWins << " false), " << t.draws << " drawn"
            << (options.refill ? "; " + std::to_string(run.refills) + " refills" : "")
            << (stop ? std::string("; stopped: ") + stop : "") << "\n";
    run.lines = out.str();
    return run;
}

// --seeds: one independent table per seed, spread over --jobs threads. Every line but the
// last (the run's wall time and speed) is the same for any number of jobs.
int runSeeds(const Flags& flags, int mode, int64_t hands, const SimOptions& options, bool json) {
    if (flags.has("--seed") || flags.has("--record") || flags.has("--seats") ||
        flags.has("--rotate"))
        throw UsageError(
            "sim: --seeds plays one table per seed; it goes with neither --seed, --record nor "
            "the arena");
    const std::vector<uint64_t> seeds = readSeeds(flags.text("--seeds", ""));
    // hardware_concurrency may return 0 when the number is not known, and a run needs at least one
    // job.
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int jobs = static_cast<int>(flags.integer("--jobs", 1, 1024, cores));
    const auto began = std::chrono::steady_clock::now();
    Totals all;
    int refills = 0;
    std::vector<std::string> stalls;
    // The first callback plays the table at index i, the second takes over its finished run. The
    // second prints and adds to all, refills and stalls without a lock, so it has to be called for
    // one run at a time, in the order of the seeds.
    sim::runInOrder<SeedRun>(
        seeds.size(), jobs,
        [&](size_t i) { return playSeed(seeds[i], mode, hands, options, json); },
        [&](SeedRun& run) {
            std::cout << run.lines;
            // The totals are merged field by field, so a field added to Totals needs a line here
            // as well.
            all.hands += run.totals.hands;
            all.wins += run.totals.wins;
            all.draws += run.totals.draws;
            all.falseWins += run.totals.falseWins;
            all.incompleteWins += run.totals.incompleteWins;
            all.gameSeconds += run.totals.gameSeconds;
            refills += run.refills;
            // The stalled hand is not in the totals, so its number is one more: after 12 finished
            // hands the stall is at hand 13.
            if (run.stop == SimStop::stalled)
                stalls.push_back("seed " + std::to_string(run.seed) + " hand " +
                                 std::to_string(run.totals.hands + 1));
        });
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Adding 0.5 before the cast rounds to the nearest whole number, as 2.6 becomes 3; a wall time
    // of 0 gives 0 instead of a division by zero.
    const auto perSecond = static_cast<int64_t>((wall > 0 ? all.hands / wall : 0) + 0.5);
    const double perHand = all.hands ? all.gameSeconds / all.hands : 0;
    if (json)
        std::cout << "{\"summary\":{\"seeds\":" << seeds.size() << ",\"jobs\":" << jobs
                  << ",\"hands\":" << all.hands << ",\"wins\":" << all.wins
                  << ",\"draws\":" << all.draws << ",\"false_wins\":" << all.falseWins
                  << ",\"incomplete_wins\":" << all.incompleteWins << ",\"refills\":" << refills
                  << ",\"stalled\":" << stalls.size() << ",\"wall_seconds\":" << fixed1(wall)
                  << ",\"hands_per_second\":" << perSecond
                  << ",\"game_seconds_per_hand\":" << fixed1(perHand) << "}}\n";
    else
        std::cout << seeds.size() << " seeds, " << all.hands << " hands: " << all.wins << " wins ("
                  << all.falseWins << " false), " << all.draws << " drawn; " << fixed1(wall)
                  << " s on " << jobs << " jobs, " << perSecond << " hands/s, " << fixed1(perHand)
                  << " game s per hand"
                  << (options.refill ? "; " + std::to_string(refills) + " refills" : "")
                  << (all.incompleteWins > 0
                          ? "; " + std::to_string(all.incompleteWins) + " wins on incomplete hands"
                          : "")
                  << (stalls.empty() ? "" : "; " + std::to_string(stalls.size()) + " stalled")
                  << "\n";
    // The stalls go to the error stream after the summary, so standard output holds only report
    // lines.
    for (const std::string& stall : stalls)
        std::cerr << "hkmj sim: " << stall
                  << " stalled: the table waits for something the autopilot cannot give\n";
    // Only a stall makes the run fail; a table that ended bankrupt is an ordinary result.
    return stalls.empty() ? 0 : 1;
}

// Sorts the command into one of three runs: many tables (--seeds), the arena (--seats or --rotate)
// or one table reported hand by hand. Each refuses the flags that belong to another, so that no
// flag is dropped without a word.
int runSim(const std::vector<std::string>& args) {
    const Flags flags("sim", args,
                      {"--mode", "--hands", "--seed", "--seeds", "--jobs", "--autopilot", "--stock",
                       "--record", "--keep", "--seats"},
                      {"--json", "--take-every-win", "--refill", "--rotate"});
    // Mode and hands are read without a default, unlike --seed, which falls back to 1.
    const int mode = static_cast<int>(flags.integer("--mode", 1, 9));
    const int64_t hands = flags.integer("--hands", 1, kMaxHands);
    const bool json = flags.has("--json");
    const SimOptions options = readOptions(flags);
    // Has to come before the --jobs check, which would otherwise refuse the one run that --jobs is
    // meant for.
    if (flags.has("--seeds")) return runSeeds(flags, mode, hands, options, json);
    if (flags.has("--jobs"))
        throw UsageError(
            "sim: --jobs spreads the tables of --seeds over cores; one --seed is one "
            "table, played in turn");
    const auto seed = static_cast<uint64_t>(flags.integer("--seed", 0, INT64_MAX, 1));
    if (flags.has("--seats") || flags.has("--rotate")) {
        if (flags.has("--record")) throw UsageError("sim: --record does not go with the arena");
        const bool rotate = flags.has("--rotate");
        // --rotate without --seats passes an empty list, which readSeats refuses: the usual
        // line-up has the autopilot in it, and that cannot be rotated. The user has to name four
        // policies that can.
        const ArenaSeats seats =
            readSeats(flags.text("--seats", rotate ? "" : "autopilot,table,table,table"), rotate);
        return runArena(mode, hands, seed, options, seats, rotate, json);
    }

    const auto began = std::chrono::steady_clock::now();
    TableSim sim(mode, seed, options);
    // --record: every hand goes into the progress database's hand records as it ends.
    std::unique_ptr<records::RecordStore> store;
    // Declared after the table and the store, so it is destroyed before both: it is built on the
    // table's runtime, and its callback refers to the store.
    std::unique_ptr<records::HandRecorder> recorder;
    if (flags.has("--record")) {
        store = std::make_unique<records::RecordStore>(flags.text("--record", ""), false);
        store->setKept(static_cast<int>(
            flags.integer("--keep", 1, INT32_MAX, records::RecordStore::kDefaultKept)));
        // Set up before the first hand is played, so that none is missed. Nothing below calls the
        // recorder; it gets its hands through the runtime and passes each to the store.
        recorder = std::make_unique<records::HandRecorder>(
            sim.runtime(), [&store](records::HandRecord&& r) { store->add(r); });
    } else if (flags.has("--keep")) {
        throw UsageError("sim: --keep goes with --record");
    }
    Totals totals;
    for (int64_t h = 0; h < hands; ++h) {
        const std::optional<HandRecord> r = sim.playHand();
        // The table has stopped; why is asked of sim.stopped() below, and the summary covers the
        // hands finished until then.
        if (!r) break;
        totals.add(*r);
        std::cout << (json ? handJson(*r) : handText(*r)) << "\n";
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Both averages fall back to 0, for a run too short to time and for one that stalled on its
    // first hand.
    const double perSecond = wall > 0 ? totals.hands / wall : 0;
    const double perHand = totals.hands ? totals.gameSeconds / totals.hands : 0;
    const char* stop = stopName(sim.stopped());

    if (json) {
        std::cout << "{\"summary\":{\"hands\":" << totals.hands << ",\"wins\":" << totals.wins
                  << ",\"draws\":" << totals.draws << ",\"false_wins\":" << totals.falseWins
                  << ",\"incomplete_wins\":" << totals.incompleteWins
                  << ",\"refills\":" << sim.refills()
                  << ",\"stopped\":" << (stop ? std::string("\"") + stop + "\"" : "null")
                  << ",\"wall_seconds\":" << fixed1(wall)
                  << ",\"hands_per_second\":" << static_cast<int64_t>(perSecond + 0.5)
                  << ",\"game_seconds_per_hand\":" << fixed1(perHand) << "}}\n";
    } else {
        std::cout << totals.hands << " hands: " << totals.wins << " wins (" << totals.falseWins
                  << " false), " << totals.draws << " drawn; " << fixed1(wall) << " s, "
                  << static_cast<int64_t>(perSecond + 0.5) << " hands/s, " << fixed1(perHand)
                  << " game s per hand"
                  << (options.refill ? "; " + std::to_string(sim.refills()) + " refills" : "")
                  << (totals.incompleteWins > 0 ? "; " + std::to_string(totals.incompleteWins) +
                                                      " wins on incomplete hands"
                                                : "")
                  << (stop ? std::string("; stopped: ") + stop : "") << "\n";
    }
    // A bankrupt seat 1 ends the run early but still returns 0; the summary names the reason.
    if (sim.stopped() != SimStop::stalled) return 0;
    std::cerr << "hkmj sim: hand " << totals.hands + 1
              << " stalled: the table waits for something the autopilot cannot give\n";
    return 1;
}

}  // namespace

// The usage text restates limits and defaults held in the code above, such as the hands from
// kMaxHands, the modes 1 to 9 and the seed 1, so a change to one has to reach the other.
const Command kSimCommand{
    "sim",
    "  sim --mode M --hands N [--seed S | --seeds LIST [--jobs J]] [--json]\n"
    "      [--take-every-win] [--refill] [--autopilot items [--stock A,B,C,D,E,F]]\n"
    "      [--record PATH [--keep K]]\n"
    "      plays N consecutive hands (1 to 100000000) of table mode M (1 to 9) on a virtual\n"
    "      clock, seat 1 played by an autopilot through the game's own taps and buttons: it\n"
    "      takes a win when the table's count reaches the table's minimum (--take-every-win:\n"
    "      every win offered, false wins too), declares ready whenever it can (the option\n"
    "      with the most unseen tiles), claims kongs, pongs and chows as the computer seats\n"
    "      of mode 1 do and discards by their keep-score policy. S seeds the game (default\n"
    "      1). --refill gives a bankrupt seat 1 its starting money back instead of ending the\n"
    "      run (the summary counts the refills). Every win is checked for a complete hand;\n"
    "      the summary counts any that is not. --json prints one JSON line per hand and a\n"
    "      summary line. --autopilot items also uses the items it carries, one uniform pick\n"
    "      at each moment they are offered, starting from the counts A to F of items 1 to 6\n"
    "      (default: none carried). --record keeps a hand record of every hand in the\n"
    "      progress database PATH (created when missing), the last K (default 1000); hkmj\n"
    "      replay plays them back. --seeds plays N hands at each of several independent\n"
    "      tables, one per seed (LIST: seeds and ranges such as 1-100 or 5,9,20-30), on J\n"
    "      threads (default: one per core); each table's lines come in LIST's order, after a\n"
    "      line naming its seed and followed by its own summary, so that every line but the\n"
    "      last is the same for any J.\n"
    "      --seats P1,P2,P3,P4 names the policy of each seat: autopilot (seat 1 only, the\n"
    "      default there), ai1 (the keep-score policy with its claims), ai2 (the suit-\n"
    "      collecting policy), strong, or table (the computers' policy of the mode, the\n"
    "      default elsewhere); a computer policy at seat 1 plays through its buttons.\n"
    "      --rotate plays the N hands four times from the same seed, the policies moved one\n"
    "      seat on each time. Either prints, instead of the hands, one line per policy: its\n"
    "      win, self-draw and deal-in rates, false wins, mean fan of its wins and money per\n"
    "      hand with a 95% confidence interval; seat 1 is refilled when broke.",
    runSim};

}  // namespace hk::tool
