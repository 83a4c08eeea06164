// hkmj stats: the person's figures over the hand records of a progress database.

#include <cstdio>
#include <iostream>

#include "commands.hpp"
#include "record_selection.hpp"
#include "records/hand_stats.hpp"

namespace hk::tool {

namespace {

// Takes a fraction of one, not a percentage: 0.256 comes out as "25.6%". The buffer bounds the
// text, so a longer number would be cut short rather than overrun it.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

std::string fixed2(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

void printTally(const std::string& title, const records::HandTally& t) {
    std::cout << title << ": " << t.hands << " hands";
    // An empty tally ends after "0 hands", so no rates or means over nothing reach the text
    // output.
    if (t.hands > 0) {
        std::cout << " (modes";
        // Modes count from 1 and the array from 0, hence m - 1. Modes without hands are left out,
        // so 12 hands at mode 1 and 3 at mode 4 print as "(modes 1:12 4:3)".
        for (int m = 1; m <= 9; ++m)
            if (t.handsPerMode[m - 1] > 0) std::cout << " " << m << ":" << t.handsPerMode[m - 1];
        std::cout << "); won " << t.wins << " (" << percent(t.winRate()) << "), self-drawn "
                  << t.selfDraws << " (" << percent(t.selfDrawRate()) << " of wins), dealt in "
                  << t.dealIns << " (" << percent(t.dealInRate()) << "), drawn " << t.drawn
                  << ", false wins " << t.falseWins << ", mean fan " << fixed2(t.meanFan());
        // A negative biggestFan means there is no hand to name; a biggest hand of 0 fan is still
        // printed.
        if (t.biggestFan >= 0)
            std::cout << ", biggest " << t.biggestFan << " fan (record " << t.biggestId << ")";
        std::cout << "; money +" << t.won << " -" << t.lost;
    }
    std::cout << "\n";
}

// Unlike the text form, this writes every key even for a tally without hands, and rates stay
// unrounded fractions (0.256, not 25.6). Entry 0 of hands_per_mode is mode 1.
nlohmann::json tallyJson(const records::HandTally& t) {
    return {{"hands", t.hands},
            {"hands_per_mode", t.handsPerMode},
            {"wins", t.wins},
            {"win_rate", t.winRate()},
            {"self_draws", t.selfDraws},
            {"self_draw_rate", t.selfDrawRate()},
            {"deal_ins", t.dealIns},
            {"deal_in_rate", t.dealInRate()},
            {"drawn", t.drawn},
            {"false_wins", t.falseWins},
            {"mean_fan", t.meanFan()},
            {"biggest_fan", t.biggestFan},
            {"biggest_record", t.biggestId},
            {"money_won", t.won},
            {"money_lost", t.lost}};
}

int runStats(const std::vector<std::string>& args) {
    const Flags flags("stats", args, {"--store"}, {"--json"});
    const auto store = openRecords(flags);
    const records::HandStatistics stats = records::tally(store->all());
    if (flags.has("--json")) {
        // Starting from an explicit object makes a store without hands give "days": {} instead of
        // null.
        nlohmann::json days = nlohmann::json::object();
        for (const auto& [day, t] : stats.byDay) days[day] = tallyJson(t);
        std::cout << nlohmann::json{{"overall", tallyJson(stats.overall)}, {"days", days}}.dump()
                  << "\n";
        return 0;
    }
    // Days come in the order byDay iterates, with the overall line last.
    for (const auto& [day, t] : stats.byDay) printTally(day, t);
    printTally("overall", stats.overall);
    return 0;
}

}  // namespace

const Command kStatsCommand{
    "stats",
    "  stats --store PATH [--json]\n"
    "      the person's figures over the hand records of PATH, per day and overall: hands per\n"
    "      table mode, wins and win rate (of hands), self-drawn wins (of wins), deal-ins\n"
    "      (hands won on his discard, of hands), drawn hands, false wins, mean fan of his wins,\n"
    "      his biggest hand and its record, money won and lost.",
    runStats};

}  // namespace hk::tool
