/*
 * Packs a folder's pictures into one file and reads them back by offset. The writer decodes each
 * picture, builds the index and the pixel data in memory, and puts the finished file in place with
 * a rename. The reader checks the whole index once on opening; after that a lookup gives an entry
 * and its levels come straight from the open file. Both sides must keep the same field order,
 * field widths and level count.
 */
#include "app/picture_pack.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <utility>

#include "app/mip_levels.hpp"
#include "app/png_io.hpp"

namespace hk::app {

namespace {

constexpr char kMagic[8] = {'H', 'K', 'P', 'I', 'C', 'S', '0', '1'};
constexpr size_t kMaxPathLength = 4096;

// Each halving rounds down but stops at 1: a 5 x 2 picture goes to 2 x 1 and then 1 x 1, so its
// level 2 takes 4 bytes. Offsets inside a picture are summed from these sizes, so they must match
// what halfSize produces.
size_t levelBytes(int width, int height, int level) {
    for (int i = 0; i < level; ++i) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return size_t(width) * size_t(height) * 4;
}

// pread may return fewer bytes than asked, hence the loop. Zero means the file ended early and
// counts as failure. The position is passed in each time, so reads do not depend on a shared file
// position.
bool readAll(int fd, void* to, size_t size, uint64_t at) {
    auto* p = static_cast<uint8_t*>(to);
    while (size > 0) {
        ssize_t got = pread(fd, p, size, off_t(at));
        if (got <= 0) return false;
        p += got;
        at += uint64_t(got);
        size -= size_t(got);
    }
    return true;
}

// Copies the value as it lies in memory, so the argument's type fixes the width in the file.
// Callers cast for that reason.
template <class T>
void put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::optional<PicturePack> PicturePack::open(const std::string& assetDir) {
    std::string file = assetDir + "/" + kFileName;
    struct stat packStat {
    }, manifestStat{};
    if (stat(file.c_str(), &packStat) != 0) return std::nullopt;
    // Without a manifest the pack is accepted as it is. Times are compared in whole seconds, and a
    // pack of the same second as the manifest counts as current.
    if (stat((assetDir + "/manifest.txt").c_str(), &manifestStat) == 0 &&
        manifestStat.st_mtim.tv_sec > packStat.st_mtim.tv_sec)
        return std::nullopt;
    PicturePack pack;
    // From here on, each early return closes the descriptor through the destructor of `pack`.
    pack.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (pack.fd_ < 0) return std::nullopt;
    uint64_t fileSize = uint64_t(packStat.st_size);
    // The index is read whole: a few hundred entries.
    uint64_t at = 0;
    auto take = [&](void* to, size_t size) {
        if (at + size > fileSize || !readAll(pack.fd_, to, size, at)) return false;
        at += size;
        return true;
    };
    char magic[8];
    uint32_t count = 0;
    if (!take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
        !take(&count, sizeof count))
        return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        // The length is limited before the string is allocated, so a damaged index cannot ask for
        // gigabytes.
        if (!take(&length, sizeof length) || length > kMaxPathLength) return std::nullopt;
        std::string path(length, '\0');
        Entry e;
        int32_t fields[3];
        if (!take(path.data(), length) || !take(fields, sizeof fields) ||
            !take(&e.offset, sizeof e.offset))
            return std::nullopt;
        e.width = fields[0];
        e.height = fields[1];
        e.levels = fields[2];
        // At the largest size allowed, level 0 alone takes 1 GiB. The level count has to be what
        // mipLevelCount gives, so a pack built with another chain length is refused.
        if (e.width <= 0 || e.height <= 0 || e.width > 16384 || e.height > 16384 ||
            e.levels != mipLevelCount(e.width, e.height) ||
            e.offset + bytes(e, e.levels) > fileSize)
            return std::nullopt;
        pack.entries_.emplace(std::move(path), e);
    }
    return pack;
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
PicturePack::PicturePack(PicturePack&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), entries_(std::move(other.entries_)) {}

PicturePack& PicturePack::operator=(PicturePack&& other) noexcept {
    // Moving a pack onto itself would otherwise close the descriptor it goes on using.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        entries_ = std::move(other.entries_);
    }
    return *this;
}

PicturePack::~PicturePack() {
    if (fd_ >= 0) ::close(fd_);
}

// The result points into the pack's own map, so it must not outlive the entries.
const PicturePack::Entry* PicturePack::find(std::string_view resourcePath) const {
    auto it = entries_.find(resourcePath);
    return it == entries_.end() ? nullptr : &it->second;
}

size_t PicturePack::bytes(const Entry& entry, int levels) {
    size_t total = 0;
    for (int i = 0; i < levels; ++i) total += levelBytes(entry.width, entry.height, i);
    return total;
}

bool PicturePack::read(const Entry& entry, int levels, std::vector<uint8_t>& out) const {
    return read(entry, 0, levels, out);
}

// The caller keeps first + levels within the entry's level count. For a 4 x 4 picture, two levels
// from level 1 skip 64 bytes and read 16 + 4 = 20.
bool PicturePack::read(const Entry& entry, int first, int levels, std::vector<uint8_t>& out) const {
    size_t skipped = bytes(entry, first);
    out.resize(bytes(entry, first + levels) - skipped);
    return readAll(fd_, out.data(), out.size(), entry.offset + skipped);
}

std::string writePicturePack(const std::string& assetDir) {
    std::ifstream manifest(assetDir + "/manifest.txt");
    if (!manifest) return "cannot read " + assetDir + "/manifest.txt";
    std::vector<std::string> paths;
    for (std::string line; std::getline(manifest, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // A manifest line without a PNG is left out rather than reported. This happens before the
        // count is written, so the count matches the entries.
        if (std::filesystem::exists(assetDir + "/" + line + ".png")) paths.push_back(line);
    }

    std::string index, data;
    put(index, uint32_t(paths.size()));
    // Equal pictures (the four copies of a tile face) are kept once.
    std::unordered_map<std::string, uint64_t> offsetOfPixels;
    for (const std::string& path : paths) {
        auto image = readPng(assetDir + "/" + path + ".png");
        if (!image) return "cannot read picture " + assetDir + "/" + path + ".png";
        std::string pixels(image->rgba.begin(), image->rgba.end());
        // data.size() is taken before the pixels are appended, so it is where this picture's level
        // 0 will start. For pixels already seen, the earlier offset stays and nothing is added.
        auto [seen, added] = offsetOfPixels.try_emplace(pixels, data.size());
        if (added) {
            Image level = *image;
            data += pixels;
            for (int i = 1; i < mipLevelCount(image->width, image->height); ++i) {
                level = halfSize(level);
                data.append(level.rgba.begin(), level.rgba.end());
            }
        }
        put(index, uint32_t(path.size()));
        index += path;
        put(index, int32_t(image->width));
        put(index, int32_t(image->height));
        put(index, int32_t(mipLevelCount(image->width, image->height)));
        put(index, seen->second);  // relative to the data; moved below
    }
    // Offsets become absolute now that the index's size is known.
    uint64_t base = sizeof kMagic + index.size();
    size_t at = sizeof(uint32_t);
    for (const std::string& path : paths) {
        // Steps over the fields before the offset. With a first path of two letters that is 4 + 2
        // + 12 = 18 bytes, which puts its offset at byte 22 of the index. memcpy is used because
        // such a position need not be aligned.
        at += sizeof(uint32_t) + path.size() + 3 * sizeof(int32_t);
        uint64_t offset = 0;
        std::memcpy(&offset, &index[at], sizeof offset);
        offset += base;
        std::memcpy(&index[at], &offset, sizeof offset);
        at += sizeof offset;
    }

    std::string file = assetDir + "/" + PicturePack::kFileName;
    // Writing beside the pack and renaming afterwards means a failed write leaves the earlier pack
    // untouched.
    std::string partial = file + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(kMagic, sizeof kMagic);
        out.write(index.data(), std::streamsize(index.size()));
        out.write(data.data(), std::streamsize(data.size()));
        if (!out) return "cannot write " + partial;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) return "cannot write " + file + ": " + error.message();
    return "";
}

}  // namespace hk::app
