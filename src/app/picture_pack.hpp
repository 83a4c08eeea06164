#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hk::app {

// The game's pictures in the form the texture unit takes them: decoded once at build time into
// RGBA rows (from the top) followed by the whole chain of smaller levels, pictures with the
// same pixels stored once. Loading one is a single read, with nothing to decode or compute.
//
// Layout, in the byte order of the machine that built it: "HKPICS01", the entry count (u32),
// the entries (path length u32, path, width, height, levels as i32, offset of level 0 as u64),
// then the pixel data.
class PicturePack {
  public:
    struct Entry {
        int width = 0, height = 0, levels = 0;
        uint64_t offset = 0;  // where level 0 starts; equal pictures share it
    };

    // The pack's name in an asset folder.
    static constexpr const char* kFileName = "pictures.pack";

    // Opens a pack; nothing when it is missing, damaged, or older than the folder's
    // manifest (the pictures were made again after it was packed).
    static std::optional<PicturePack> open(const std::string& assetDir);
    PicturePack(PicturePack&& other) noexcept;
    PicturePack& operator=(PicturePack&& other) noexcept;
    PicturePack(const PicturePack&) = delete;
    PicturePack& operator=(const PicturePack&) = delete;
    ~PicturePack();

    const Entry* find(std::string_view resourcePath) const;
    // Bytes of the first `levels` levels of a picture.
    static size_t bytes(const Entry& entry, int levels);
    // Reads the first `levels` levels into `out`; false when the file cannot be read.
    bool read(const Entry& entry, int levels, std::vector<uint8_t>& out) const;
    // The same for `levels` levels from level `first` on.
    bool read(const Entry& entry, int first, int levels, std::vector<uint8_t>& out) const;

  private:
    PicturePack() = default;
    int fd_ = -1;
    std::map<std::string, Entry, std::less<>> entries_;
};

// Packs every picture of the asset folder's manifest into <asset dir>/pictures.pack; returns
// what went wrong, or "" when the pack is written.
std::string writePicturePack(const std::string& assetDir);

}  // namespace hk::app
