#include "venues/tv_address.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device.hpp"

namespace hk {

std::string settingspath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG directory is to be ignored.
    if (config && config[0] == '/') return std::string(config) + "/hkmahjong/settings.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.config/hkmahjong/settings.json";
    return "";
}

std::string tvaddressfrom(const std::string& settingsFile) {
    if (settingsFile.empty()) return kDefaultTvAddress;
    std::ifstream in(settingsFile);
    if (!in) return kDefaultTvAddress;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object() || !doc.contains("tv_url") || !doc["tv_url"].is_string())
        return kDefaultTvAddress;
    std::string address = doc["tv_url"].get<std::string>();
    return isWebAddress(address) ? address : kDefaultTvAddress;
}

}  // namespace hk
