// Opening the progress file: every way it can be found, each with its own outcome, and none
// that loses what the file holds.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/store.hpp"
#include "platform/store_database.hpp"

namespace hk {

namespace fs = std::filesystem;

namespace {

std::string kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

bool writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "<path>.damaged-N" for the first N that names nothing yet, with none of its sidecars.
std::string asideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec)) &&
            !fs::exists(fs::symlink_status(aside + "-journal", ec)))
            return aside;
    }
}

// SQLite deletes a journal it finds unusable while opening: a copy keeps it for a file that
// turns out damaged. Journals of this store are a few pages; a huge one is not copied.
std::optional<std::string> copyOfJournal(const std::string& path) {
    std::error_code ec;
    if (!isRegularFile(path) || fs::file_size(path, ec) > (64u << 20) || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) return std::nullopt;
    return bytes;
}

constexpr const char* kNotSaved = ": progress is not saved this time";

}  // namespace

void SqliteStore::open(const std::string& path) {
    const std::string shown = "progress store " + path;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        opening_ = StoreOpening::notAFile;
        openNote_ = shown + " is " + kindOf(st) + ", not a file; left alone" + kNotSaved;
        return;
    }

    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        std::error_code again;
        if (!fs::is_directory(folder, again)) {
            opening_ = StoreOpening::noFolder;
            openNote_ = "progress folder " + folder.string() + " cannot be made (" +
                        (ec ? ec.message() : std::string("not a directory")) + ")" + kNotSaved;
            return;
        }
    }

    if (options_.lifetimeLock) {
        // Held until this store closes; the system drops it when the program ends in any way.
        lockFd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFd_);
            lockFd_ = -1;
            opening_ = StoreOpening::secondCopy;
            openNote_ = shown + " is in use by another copy of the game" + kNotSaved;
            return;
        }
    }

    if ((exists && !writable(path)) || !writable(folder.string())) {
        opening_ = StoreOpening::readOnly;
        if (exists) {
            Database reader;
            if (reader.open(path, false, options_.openBusySeconds, values_) != SQLITE_OK)
                values_.clear();
        }
        openNote_ = shown + " cannot be written (the " +
                    std::string(exists && !writable(path) ? "file" : "folder") + " is read-only)" +
                    kNotSaved;
        return;
    }

    const std::optional<std::string> journal = copyOfJournal(path + "-journal");
    db_ = std::make_unique<Database>();
    int rc = db_->open(path, true, options_.openBusySeconds, values_);
    if (rc == SQLITE_OK) return;
    const std::string why = db_->error();
    db_.reset();
    values_.clear();
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        opening_ = StoreOpening::busy;
        openNote_ = shown + " is in use by another program" + kNotSaved;
        return;
    }
    if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) {
        opening_ = StoreOpening::readOnly;
        openNote_ = shown + " cannot be opened for writing (" + why + ")" + kNotSaved;
        return;
    }

    // Not a store or damaged: kept for whoever wants to look at it, never deleted. Its journal
    // belongs to it, not to the fresh store.
    const std::string aside = asideName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        opening_ = StoreOpening::readOnly;
        openNote_ = shown + " could not be read (" + why + ") and could not be moved (" +
                    std::strerror(errno) + ")" + kNotSaved;
        return;
    }
    for (const char* sidecar : {"-journal", "-wal", "-shm"})
        if (isRegularFile(path + sidecar))
            ::rename((path + sidecar).c_str(), (aside + sidecar).c_str());
    if (journal && !fs::exists(aside + "-journal", ec))
        std::ofstream(aside + "-journal", std::ios::binary) << *journal;
    opening_ = StoreOpening::movedAside;
    openNote_ = shown + " could not be read (" + why + "); moved it to " + aside +
                " and started a fresh store";
    db_ = std::make_unique<Database>();
    if (db_->open(path, true, options_.openBusySeconds, values_) == SQLITE_OK) return;
    db_.reset();
    values_.clear();
    openNote_ += ", which cannot be opened either" + std::string(kNotSaved);
}

}  // namespace hk
