/*
 * Holds the table that drives the settings panel: a row ties a call name to a label path, a
 * function that changes the settings and one that words the value. The start menu walks the rows
 * both to apply a button's call and to refresh the labels, so it needs no code per setting.
 */
#include "venues/settings_rows.hpp"

#include <algorithm>

namespace hk {

namespace {

// Volume buttons step by their argument (+10, -10); the value stays within 0..100.
void step(int& volume, int by) { volume = std::clamp(volume + by, 0, 100); }

std::string speedText(ComputerSpeed s) {
    // The normal speed leaves the switch and shares the last return, which also words a value
    // outside the enum.
    switch (s) {
        case ComputerSpeed::fast:
            return "快";
        case ComputerSpeed::instant:
            return "即時";
        case ComputerSpeed::normal:
            break;
    }
    return "正常";
}

}  // namespace

const std::vector<SettingRow>& settingRows() {
    // Built once and shared. The volume rows add their argument and clamp: 95 with +10 becomes
    // 100, and a following -10 gives 90, not 95.
    static const std::vector<SettingRow> rows = {
        {"setvoicevolume", "Canvas/Settingpanel/Voicevolume",
         [](PlayerSettings& s, int by) { step(s.voiceVolume, by); },
         [](const PlayerSettings& s) { return std::to_string(s.voiceVolume); }},
        {"seteffectsvolume", "Canvas/Settingpanel/Effectsvolume",
         [](PlayerSettings& s, int by) { step(s.effectsVolume, by); },
         [](const PlayerSettings& s) { return std::to_string(s.effectsVolume); }},
        {"setspeed", "Canvas/Settingpanel/Speed",
         [](PlayerSettings& s, int i) {
             // The argument picks the speed rather than stepping it: 2 is instant, 1 is fast, and
             // 0 or another number falls back to normal.
             s.computerSpeed = i == 2   ? ComputerSpeed::instant
                               : i == 1 ? ComputerSpeed::fast
                                        : ComputerSpeed::normal;
         },
         [](const PlayerSettings& s) { return speedText(s.computerSpeed); }},
        {"setfullscreen", "Canvas/Settingpanel/Fullscreen",
         [](PlayerSettings& s, int on) { s.fullscreen = on == 1; },
         [](const PlayerSettings& s) { return std::string(s.fullscreen ? "開" : "關"); }},
        {"setdiscard", "Canvas/Settingpanel/Discard",
         [](PlayerSettings& s, int second) { s.secondClickDiscard = second == 1; },
         [](const PlayerSettings& s) {
             return std::string(s.secondClickDiscard ? "再擊" : "單擊");
         }},
        {"sethints", "Canvas/Settingpanel/Hints",
         [](PlayerSettings& s, int on) { s.discardHints = on == 1; },
         [](const PlayerSettings& s) { return std::string(s.discardHints ? "開" : "關"); }},
        {"setstrength", "Canvas/Settingpanel/Strength",
         [](PlayerSettings& s, int strong) {
             // As in the on/off rows, 1 selects the special choice and other arguments select the
             // ordinary one.
             s.computerStrength = strong == 1 ? ComputerStrength::strong : ComputerStrength::normal;
         },
         [](const PlayerSettings& s) {
             return std::string(s.computerStrength == ComputerStrength::strong ? "強" : "普通");
         }},
    };
    return rows;
}

}  // namespace hk
