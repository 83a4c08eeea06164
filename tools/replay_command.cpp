// hkmj replay: replays hand records on the virtual clock and checks every event.

#include <chrono>
#include <fstream>
#include <iostream>

#include "commands.hpp"
#include "record_selection.hpp"
#include "records/replay.hpp"

namespace hk::tool {

namespace {

// Records of an export file, each checked against the digest on its line.
std::vector<records::HandRecord> readExport(const std::string& path, int& failed) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<records::HandRecord> out;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so the number reported is the line's place in
        // the file.
        ++lineNo;
        if (line.empty()) continue;
        try {
            nlohmann::json j = nlohmann::json::parse(line);
            records::HandRecord r = records::recordFromJson(j);
            const std::string digest = j.value("digest", "");
            // The digest is computed anew from the parsed record, so a changed value shows up here
            // even when the line is still valid JSON.
            if (digest != records::digestOf(records::canonicalText(r)))
                throw std::runtime_error("its digest does not match its text");
            out.push_back(std::move(r));
        } catch (const std::exception& e) {
            // One bad line is reported and counted, and reading goes on, so the good records after
            // it are still replayed.
            std::cout << "line " << lineNo << ": the record fails its check (" << e.what() << ")\n";
            ++failed;
        }
    }
    return out;
}

// Gathers the records from a file or a store, replays them in turn with one Replayer, and counts
// matches and failures. A record that differs does not stop the run; it only makes the exit code
// 1.
int runReplay(const std::vector<std::string>& args) {
    const Flags flags("replay", args, {"--store", "--id", "--file"}, {"--json"});
    int unreadable = 0;
    std::vector<records::HandRecord> picked;
    if (flags.has("--file")) {
        // A file brings its own records, so a store or a record number beside it would be
        // ambiguous and is refused.
        if (flags.has("--store") || flags.has("--id"))
            throw UsageError("replay: --file goes without --store and --id");
        picked = readExport(flags.text("--file", ""), unreadable);
    } else {
        // The store lives only until the end of this statement; the records are returned by value
        // and outlast it.
        picked = pickRecords(flags, *openRecords(flags));
    }
    const bool json = flags.has("--json");
    // Measures real elapsed time, including the building of the replayer; a steady clock is not
    // moved by changes to the system time.
    const auto began = std::chrono::steady_clock::now();
    records::Replayer replayer(std::string(HKMJ_ASSET_DIR) + "/scenes");
    // Unreadable lines count as failures from the start, so a file with one bad line exits with 1
    // even when the rest match.
    int matched = 0, failed = unreadable;
    for (const records::HandRecord& r : picked) {
        const records::ReplayResult result = replayer.replay(r);
        if (json) {
            nlohmann::json events = nlohmann::json::array();
            for (const records::HandEvent& e : result.events) events.push_back(records::toJson(e));
            std::cout << nlohmann::json{{"id", r.id},
                                        {"matches", result.matches},
                                        {"events", events}}
                             .dump()
                      << "\n";
        }
        if (result.matches) {
            ++matched;
            // A lone record gets a line of its own here; with several, matches are only counted
            // and appear in the total.
            if (picked.size() == 1 && !json)
                std::cout << "record " << r.id << ": " << r.events.size()
                          << " events replayed as recorded; " << records::summary(r) << "\n";
        } else {
            ++failed;
            std::cout << "record " << r.id << ": " << result.difference << "\n";
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The total includes unreadable lines: nine matches and one bad line print "9 of 10". Exactly
    // one record needs no total, as its own line has told the result.
    if (picked.size() + static_cast<size_t>(unreadable) != 1 && !json)
        std::cout << matched << " of " << picked.size() + static_cast<size_t>(unreadable)
                  << " records replayed as recorded in " << seconds << " s\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

const Command kReplayCommand{
    "replay",
    "  replay (--store PATH [--id N] | --file FILE) [--json]\n"
    "      replays hand records headless on the virtual clock, tapping what the person tapped\n"
    "      when he tapped it, and checks that every event and the outcome come out as recorded:\n"
    "      record N of the progress database PATH, or all of them, or every line of a file\n"
    "      written by hkmj export (its digest checked first). Names the first event that\n"
    "      differs. --json prints each replayed hand's events as one JSON line. Exit 0 when\n"
    "      every record replays as recorded, 1 otherwise.",
    runReplay};

}  // namespace hk::tool
