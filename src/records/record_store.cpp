/*
 * Keeps hand records as rows of canonical text plus digest in a SQLite table. The constructor
 * opens the file, creates the table if it may write, and notes whether the table exists; without
 * it the readers return empty results. Writing inserts a row and trims the oldest in one
 * transaction. Reading goes through check, which compares the digest before parsing, so a damaged
 * row costs that one record and not the whole list.
 */
#include "records/record_store.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <stdexcept>

namespace hk::records {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS hand_records ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL, digest TEXT NOT NULL)";

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves a null statement, which callers test through operator bool;
        // finalizing null does nothing.
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

  private:
    sqlite3_stmt* st_ = nullptr;
};

// A folder, device or FIFO given as the store is refused before SQLite opens it: SQLite would
// report a folder only as a "disk I/O error", and a FIFO would hold the open until written to.
void refuseWhatIsNoFile(const std::string& path) {
    struct stat st {};
    // A path that cannot be examined passes, so a file not there yet is left for SQLite to create
    // or to report.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
    throw std::runtime_error(
        "progress store " + path +
        (S_ISDIR(st.st_mode) ? " is a directory, not a file" : " is not a regular file") +
        "; left alone");
}

// Copies the text at once, because SQLite's pointer holds only until the statement steps again or
// is finalized. A NULL column becomes an empty string.
std::string columnText(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

struct RecordStore::Impl {
    sqlite3* db = nullptr;
    bool hasTable = false;

    // SQLite usually hands back a connection even when opening fails, so this also frees the one
    // left by a throwing constructor. Statements must be finalized before this runs.
    ~Impl() { sqlite3_close(db); }

    bool exec(const char* sql) const {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::string error() const { return sqlite3_errmsg(db); }
};

RecordStore::RecordStore(const std::string& path, bool readOnly, Log log)
    : impl_(std::make_unique<Impl>()), log_(std::move(log)) {
    refuseWhatIsNoFile(path);
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &impl_->db, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path + ": " + impl_->error());
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(impl_->db, 2000);
    if (!readOnly && !impl_->exec(kCreateTable))
        throw std::runtime_error("cannot keep hand records in " + path + ": " + impl_->error());
    // Opening does not yet read the file, so in read-only mode this query is the first to find out
    // that it is no database.
    Statement probe(impl_->db,
                    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'hand_records'");
    if (!probe) throw std::runtime_error(path + " is not a progress database: " + impl_->error());
    impl_->hasTable = sqlite3_step(probe.get()) == SQLITE_ROW;
}

RecordStore::~RecordStore() = default;

// At least 1, because with 0 the trim in add would delete the row just inserted.
void RecordStore::setKept(int kept) { kept_ = kept < 1 ? 1 : kept; }

void RecordStore::add(HandRecord& record) {
    const std::string body = canonicalText(record);
    const std::string digest = digestOf(body);
    sqlite3* db = impl_->db;
    // IMMEDIATE takes the write lock now, so a store busy elsewhere fails before anything is
    // inserted.
    if (!impl_->exec("BEGIN IMMEDIATE"))
        throw std::runtime_error("hand record not written: " + impl_->error());
    bool ok = false;
    {
        Statement insert(db, "INSERT INTO hand_records (body, digest) VALUES (?1, ?2)");
        // The subquery finds the newest row beyond the kept ones. With 3 kept and ids 5 to 8,
        // offset 3 from the top is id 5, so 5 and below go and 6, 7, 8 stay. With no such row it
        // yields NULL and nothing is deleted.
        Statement trim(db,
                       "DELETE FROM hand_records WHERE id <= (SELECT id FROM hand_records "
                       "ORDER BY id DESC LIMIT 1 OFFSET ?1)");
        if (insert && trim) {
            // SQLITE_STATIC makes no copy; body and digest outlive both statements, which are
            // finalized at the end of this block, before COMMIT.
            sqlite3_bind_text(insert.get(), 1, body.c_str(), static_cast<int>(body.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert.get(), 2, digest.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(trim.get(), 1, kept_);
            ok = sqlite3_step(insert.get()) == SQLITE_DONE &&
                 sqlite3_step(trim.get()) == SQLITE_DONE;
        }
    }
    const int64_t id = sqlite3_last_insert_rowid(db);
    if (!ok || !impl_->exec("COMMIT")) {
        // Read before ROLLBACK, which would replace the message.
        const std::string why = impl_->error();
        impl_->exec("ROLLBACK");
        throw std::runtime_error("hand record not written: " + why);
    }
    // Set after the commit, so a failed write leaves the caller's id as it was.
    record.id = id;
}

std::vector<RecordStore::Row> RecordStore::rows() const {
    std::vector<Row> out;
    if (!impl_->hasTable) return out;
    Statement st(impl_->db, "SELECT id, body, digest FROM hand_records ORDER BY id");
    while (st && sqlite3_step(st.get()) == SQLITE_ROW)
        out.push_back(
            {sqlite3_column_int64(st.get(), 0), columnText(st.get(), 1), columnText(st.get(), 2)});
    return out;
}

int64_t RecordStore::count() const {
    if (!impl_->hasTable) return 0;
    Statement st(impl_->db, "SELECT COUNT(*) FROM hand_records");
    return st && sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
}

std::optional<HandRecord> RecordStore::check(const Row& row) const {
    const auto skip = [&](const std::string& why) -> std::optional<HandRecord> {
        if (log_)
            log_("hand record " + std::to_string(row.id) + " fails its check (" + why +
                 "); skipped");
        return std::nullopt;
    };
    if (digestOf(row.body) != row.digest) return skip("its digest does not match its text");
    try {
        HandRecord record = recordFromJson(nlohmann::json::parse(row.body));
        // The id comes from the row, since the text was made before the insert assigned one.
        record.id = row.id;
        return record;
    } catch (const std::exception& e) {
        return skip(e.what());
    }
}

std::vector<HandRecord> RecordStore::all() const {
    std::vector<HandRecord> out;
    for (const Row& row : rows())
        if (std::optional<HandRecord> r = check(row)) out.push_back(std::move(*r));
    return out;
}

std::optional<HandRecord> RecordStore::find(int64_t id) const {
    if (!impl_->hasTable) return std::nullopt;
    Statement st(impl_->db, "SELECT id, body, digest FROM hand_records WHERE id = ?1");
    if (!st) return std::nullopt;
    sqlite3_bind_int64(st.get(), 1, id);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return std::nullopt;
    return check({id, columnText(st.get(), 1), columnText(st.get(), 2)});
}

}  // namespace hk::records
