// hkmj export: writes hand records as JSON lines (docs/hand-records.md).

#include <fstream>
#include <iostream>

#include "commands.hpp"
#include "record_selection.hpp"

namespace hk::tool {

namespace {

// Runs in three steps: pick the records, choose the stream, write one JSON object a line. Any
// failure leaves by exception, so a normal return is 0.
int runExport(const std::vector<std::string>& args) {
    const Flags flags("export", args, {"--store", "--id", "--out"}, {});
    const auto store = openRecords(flags);
    // Picked before the file is opened: an --id that is not there throws here, before open()
    // empties an existing file.
    const std::vector<records::HandRecord> picked = pickRecords(flags, *store);
    std::ofstream file;
    const std::string out = flags.text("--out", "");
    if (!out.empty()) {
        file.open(out);
        if (!file) throw std::runtime_error("cannot write " + out);
    }
    std::ostream& to = out.empty() ? std::cout : file;
    for (const records::HandRecord& r : picked) {
        nlohmann::json line = records::toJson(r);
        line["id"] = r.id;
        // The digest covers the canonical text, not this JSON line, so the added fields do not
        // disturb it.
        line["digest"] = records::digestOf(records::canonicalText(r));
        to << line.dump() << "\n";
    }
    // A buffered write can fail as late as the flush, so the stream is tested after it.
    to.flush();
    if (!to) throw std::runtime_error("writing the records failed");
    return 0;
}

}  // namespace

const Command kExportCommand{
    "export",
    "  export --store PATH [--id N] [--out FILE]\n"
    "      writes the hand records of PATH (all, or record N) as JSON lines, one record a line,\n"
    "      in the format of docs/hand-records.md with its number and SHA-256 digest, to FILE or\n"
    "      standard output.",
    runExport};

}  // namespace hk::tool
