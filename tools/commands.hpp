#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hk::tool {

// One subcommand of hkmj. `run` gets the arguments after the subcommand's name and returns the
// exit code; it throws UsageError for arguments it cannot act on.
struct Command {
    std::string_view name;
    std::string_view usage;  // the synopsis and flags, as --help prints them
    int (*run)(const std::vector<std::string>& args);
};

extern const Command kSimCommand;
extern const Command kWaitsCommand;
extern const Command kScoreCommand;
extern const Command kReplayCommand;
extern const Command kRecordsCommand;
extern const Command kExportCommand;
extern const Command kStatsCommand;

}  // namespace hk::tool
