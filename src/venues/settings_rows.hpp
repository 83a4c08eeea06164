#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.hpp"

namespace hk {

// One row of the start menu's settings panel for a player setting: the call its buttons make
// (with their argument), what the call does to the settings, and the text of the row's value
// label. A new setting is one more row here and its title, value label and buttons in the
// scene's panel.
struct SettingRow {
    std::string_view call;
    std::string_view valueLabel;  // path of the label showing the value
    std::function<void(PlayerSettings&, int arg)> apply;
    std::function<std::string(const PlayerSettings&)> text;
};

const std::vector<SettingRow>& settingRows();

}  // namespace hk
