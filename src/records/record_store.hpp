#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/hand_record.hpp"

namespace hk::records {

// The hand records in the progress database, in their own table "hand_records" beside the
// progress keys, which they never touch: a store without the table gains it when records are
// first opened, and a build that knows nothing of records reads the store as before. Each row
// keeps the record's canonical text and its SHA-256; a row whose text does not match its digest,
// or does not read as a record, is skipped with a log line.
class RecordStore {
  public:
    static constexpr int kDefaultKept = 1000;
    using Log = std::function<void(const std::string&)>;

    // Opens (read-only: without creating anything) the database file at `path`. Throws
    // std::runtime_error when the file cannot be opened, or when `path` is a folder or anything
    // else that is no regular file (left as it is).
    RecordStore(const std::string& path, bool readOnly, Log log = {});
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // How many records are kept; writing one more drops the oldest. At least 1.
    void setKept(int kept);
    int kept() const { return kept_; }

    // Stores the record and drops the oldest beyond the kept number, in one transaction; sets
    // `record.id`. Throws std::runtime_error when the write fails (nothing is then changed).
    void add(HandRecord& record);

    // Every record that passes its check, oldest first.
    std::vector<HandRecord> all() const;
    // One record by id; nullopt when there is none or it fails its check (logged).
    std::optional<HandRecord> find(int64_t id) const;
    // Rows stored, checked or not.
    int64_t count() const;

    // The stored text of a row and its digest, as kept (for export and tests).
    struct Row {
        int64_t id = 0;
        std::string body, digest;
    };
    std::vector<Row> rows() const;
    // Reads a row; nullopt (logged) when it fails its check.
    std::optional<HandRecord> check(const Row& row) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Log log_;
    int kept_ = kDefaultKept;
};

}  // namespace hk::records
