#include "platform/data_dir.hpp"

#include <filesystem>
#include <system_error>

namespace hk {

namespace fs = std::filesystem;

std::string installedDataDir() {
    // Found from the program itself, so that an installed game needs no build tree and no
    // environment variable, wherever its prefix is.
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    fs::path data = program.parent_path().parent_path() / "share" / "hkmahjong";
    return fs::is_regular_file(data / "scenes" / "0.json", ec) ? data.string() : "";
}

}  // namespace hk
