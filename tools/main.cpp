// hkmj: the game's command-line tool. It links only the core: no window, no sound.

#include <array>
#include <exception>
#include <iostream>

#include "args.hpp"
#include "commands.hpp"

namespace {

using hk::tool::Command;

// Separates a wrong command line from a command that failed while running, which exits with 1.
constexpr int kUsageExit = 2;

// The order here is the order of the help text. The size must match the list: a larger one would
// leave null pointers that the loops below dereference.
const std::array<const Command*, 7> kCommands = {
    &hk::tool::kSimCommand,    &hk::tool::kWaitsCommand,   &hk::tool::kScoreCommand,
    &hk::tool::kReplayCommand, &hk::tool::kRecordsCommand, &hk::tool::kExportCommand,
    &hk::tool::kStatsCommand};

void printUsage(std::ostream& out) {
    out << "usage: hkmj <command> [flags]\n\ncommands:\n";
    for (const Command* c : kCommands) out << c->usage << "\n";
    out << "hkmj --help prints this text.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "hkmj: no command given (try hkmj --help)\n";
        return kUsageExit;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(std::cout);
        return 0;
    }
    for (const Command* c : kCommands) {
        if (args[0] != c->name) continue;
        // Help is answered here only as the sole argument; otherwise the command parses its own
        // flags.
        if (args.size() == 2 && args[1] == "--help") {
            // Drops the two-space indent that the synopsis carries for the full listing.
            std::cout << "usage: hkmj " << c->usage.substr(2) << "\n";
            return 0;
        }
        try {
            return c->run({args.begin() + 1, args.end()});
        } catch (const hk::tool::UsageError& e) {
            // Usage errors already start with the command's name, as in "replay: --file goes
            // without", so it is added only for other exceptions below.
            std::cerr << "hkmj " << e.what() << "\n";
            return kUsageExit;
        } catch (const std::exception& e) {
            std::cerr << "hkmj " << c->name << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "hkmj: unknown command '" << args[0] << "' (try hkmj --help)\n";
    return kUsageExit;
}
