#pragma once

// A folder of its own for a fuzz target's files, emptied after every input.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hk::fuzz {

// Removed when the fuzzer ends.
struct Scratch {
    std::filesystem::path dir;
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline const std::filesystem::path& scratch() {
    static const Scratch made{[] {
        // In memory where there is such a folder: the store syncs every save to the disk.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "hkmj-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }()};
    return made.dir;
}

inline void writeBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline void emptyScratch() {
    for (const auto& entry : std::filesystem::directory_iterator(scratch()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace hk::fuzz
