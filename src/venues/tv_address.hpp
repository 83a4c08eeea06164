#pragma once

#include <string>

namespace hk {

// The web page the restaurant's television opens when nothing else is set.
inline const std::string kDefaultTvAddress = "https://news.rthk.hk/rthk/ch/";

// "$XDG_CONFIG_HOME/hkmahjong/settings.json", or "~/.config/hkmahjong/settings.json"; empty
// when neither place can be named.
std::string settingspath();

// The "tv_url" of a settings file: the default when the file is missing, unreadable, not JSON,
// or names no http or https address.
std::string tvaddressfrom(const std::string& settingsFile);

}  // namespace hk
