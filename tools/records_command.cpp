// hkmj records: lists the hand records of a progress database.

#include <iostream>

#include "commands.hpp"
#include "record_selection.hpp"

namespace hk::tool {

namespace {

// Loads every record before printing the first line. Records that fail their check do not change
// the exit code, which is 0 whenever this returns.
int runRecords(const std::vector<std::string>& args) {
    const Flags flags("records", args, {"--store"}, {});
    const auto store = openRecords(flags);
    const std::vector<records::HandRecord> all = store->all();
    for (const records::HandRecord& r : all)
        std::cout << r.id << "  " << r.played << "  mode " << r.mode << "  " << records::summary(r)
                  << "  (" << r.events.size() << " events, " << r.inputs.size() << " taps)\n";
    // Counts the records listed, not those skipped; an empty store still gets this line, with 0.
    std::cout << all.size() << " hand records\n";
    return 0;
}

}  // namespace

// The usage text starts with two spaces, which main cuts off when it prints help for this command
// alone.
const Command kRecordsCommand{
    "records",
    "  records --store PATH\n"
    "      lists the hand records kept in the progress database PATH, oldest first: number,\n"
    "      date, table mode and how the hand ended. A record that fails its check is named on\n"
    "      stderr and left out.",
    runRecords};

}  // namespace hk::tool
