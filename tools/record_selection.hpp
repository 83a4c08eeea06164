#pragma once

// What the record commands share: the store named by --store, opened read-only with skipped
// records reported on stderr, and the records --id picks (all of them without it).

#include <memory>
#include <string>
#include <vector>

#include "args.hpp"
#include "records/record_store.hpp"

namespace hk::tool {

std::unique_ptr<records::RecordStore> openRecords(const Flags& flags);

// --id N: that record (a UsageError-free runtime error when it is not there or fails its check);
// otherwise every record that passes its check, oldest first.
std::vector<records::HandRecord> pickRecords(const Flags& flags, const records::RecordStore& store);

}  // namespace hk::tool
