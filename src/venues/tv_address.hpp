#pragma once

#include <string>

#include "platform/device.hpp"

namespace hk {

// The web page the restaurant's television opens when nothing else is set.
inline const std::string kDefaultTvAddress = "https://news.rthk.hk/rthk/ch/";

// The television's address as the settings give it: the address to open and, when the player
// set one that cannot be used, that value and what is wrong with it (the default opens then).
struct TvAddress {
    std::string address = kDefaultTvAddress;
    // The rejected value as the settings file writes it (a text in quotes, with escapes).
    std::string rejected;
    WebAddressProblem problem = WebAddressProblem::None;
    // "not a text" for a setting that is a number, a list, ...
    bool notText = false;

    bool wasRejected() const { return notText || problem != WebAddressProblem::None; }
    // The log line about a rejected setting: its value and the reason.
    std::string logLine() const;
    // The same for the player, in the restaurant's window.
    std::string notice() const;
};

// A "tv_url" setting's value checked.
TvAddress checkTvAddress(const std::string& value);

// "$XDG_CONFIG_HOME/hkmahjong/settings.json", or "~/.config/hkmahjong/settings.json"; empty
// when neither place can be named.
std::string settingsPath();

// The "tv_url" of a settings file. A file that is missing, unreadable or not a JSON object, or
// that sets no "tv_url", gives the default without a word; a "tv_url" that is not an http or
// https address with a host is rejected.
TvAddress tvAddressFrom(const std::string& settingsFile);

}  // namespace hk
