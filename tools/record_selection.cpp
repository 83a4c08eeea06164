/*
 * Turns the flags shared by the record commands into an open store and then a vector of records.
 * openRecords comes first, as pickRecords reads from its store; one record or many, the caller
 * gets the same type.
 */
#include "record_selection.hpp"

#include <iostream>
#include <stdexcept>

namespace hk::tool {

std::unique_ptr<records::RecordStore> openRecords(const Flags& flags) {
    const std::string path = flags.text("--store", "");
    if (path.empty())
        throw UsageError(flags.command() + ": --store PATH is required (the progress database)");
    return std::make_unique<records::RecordStore>(
        path, true, [](const std::string& line) { std::cerr << line << "\n"; });
}

std::vector<records::HandRecord> pickRecords(const Flags& flags,
                                             const records::RecordStore& store) {
    if (!flags.has("--id")) return store.all();
    const int64_t id = flags.integer("--id", 1, INT64_MAX);
    std::optional<records::HandRecord> record = store.find(id);
    // A missing record is no usage error, so the tool exits with 1.
    if (!record)
        throw std::runtime_error("no hand record " + std::to_string(id) + " that passes its check");
    return {std::move(*record)};
}

}  // namespace hk::tool
