// The fortune-stick table on any bytes: 293 rows of six texts, or an error naming the file.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz_files.hpp"
#include "town/stick_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = hk::fuzz::scratch().string();
    hk::fuzz::writeBytes(hk::stickTablePath(dir), data, size);
    try {
        if (hk::loadStickTable(dir).size() != size_t(hk::kStickCount)) __builtin_trap();
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find(hk::stickTablePath(dir)) == std::string::npos)
            __builtin_trap();
    }
    return 0;
}
