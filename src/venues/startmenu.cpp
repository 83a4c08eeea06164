/*
 * Runs the start menu: start finds the scene objects and hides the settings panel, and button
 * calls arrive by name through call. Voice and frame rate go to the progress object and reach the
 * store in loadgame, while the rows of settingRows change the platform's settings at once. The
 * handlers use the pointers that start fills, so start has to run before them.
 */
#include "venues/startmenu.hpp"

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "venues/settings_rows.hpp"

namespace hk {

namespace {

// The number of lines is repeated in the type of the speech member and in the range start draws
// from; the three must change together.
const std::array<std::string, 15> kQuotations{
    "Play Mahjong...",
    "The glory of the Lord shall be revealed and all flesh shall see it together...",
    "That man over there says that...",
    "I Have a Dream...",
    "Nothing worth gaining is ever gained without effort...",
    "In this grave hour, perhaps the most fateful in history...",
    "We choose to go to the moon",
    "We shall prove ourselves once again...",
    "Giving us freedom...",
    "Of the people, by the people, for the people...",
    "A borrowed book is like a guest in the house...",
    "The only thing we have to fear is fear itself...",
    "Happy in the confirmation of our...",
    "To create hope when hope becomes forlorn...",
    "What seems impossible today, will become possible tomorrow...",
};

constexpr int kFirstPlayDone = 100;
// The progress value 10 shows the first achievement and 20 shows both; presssetting leaves the
// labels as they are for other values.
constexpr int kAchievementOne = 10;
constexpr int kAchievementBoth = 20;
constexpr int kAchievementFontSize = 50;

}  // namespace

void Startmenu::start() {
    Scene& scene = platform().scene();
    alldata = &findObject(scene, "AllGameData");
    gamedatas = &findProgress(scene);
    pansetting = &findObject(scene, "Canvas/Settingpanel");
    morftext = &findObject(scene, "Canvas/Settingpanel/Text");
    fpstext = &findObject(scene, "Canvas/Settingpanel/Text2");
    speechtext = &findObject(scene, "Canvas/Sp");
    ach1text = &findObject(scene, "Canvas/Settingpanel/ACH1");
    ach2text = &findObject(scene, "Canvas/Settingpanel/ACH2");
    pansetting->setActive(false);
    speech = kQuotations;
    speechtext->setText(speech[size_t(platform().device.random().range(0, 15))]);
}

namespace {

// The methods its buttons name.
const ButtonMethods<Startmenu>& buttons() {
    // Handlers that take no argument drop it here, so that the entries share one signature.
    static const ButtonMethods<Startmenu> table = {
        {"presssetting", [](Startmenu& b, int) { b.presssetting(); }},
        {"setvoice", [](Startmenu& b, int i) { b.setvoice(i); }},
        {"setfps", [](Startmenu& b, int i) { b.setfps(i); }},
        {"setcancel", [](Startmenu& b, int) { b.setcancel(); }},
        {"loadgame", [](Startmenu& b, int) { b.loadgame(); }},
        {"quitgame", [](Startmenu& b, int) { b.quitgame(); }},
    };
    return table;
}

}  // namespace

// The fixed buttons come first; a settings row is tried only when no button has the name. A name
// found in neither gives false.
bool Startmenu::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg) || changeSetting(method, arg);
}

// Has to accept the same names as call, so it searches the same two tables but runs nothing.
bool Startmenu::handlesCall(std::string_view method) const {
    if (buttons().count(method) > 0) return true;
    for (const SettingRow& row : settingRows())
        if (row.call == method) return true;
    return false;
}

bool Startmenu::changeSetting(std::string_view method, int arg) {
    for (const SettingRow& row : settingRows()) {
        if (row.call != method) continue;
        // The change is applied first, because both the labels and the settingsChanged notice that
        // follow concern the new value.
        row.apply(platform().settings, arg);
        showSettings();
        platform().settingsChanged();
        return true;
    }
    return false;
}

void Startmenu::showSettings() {
    Scene& scene = platform().scene();
    // Refreshes the labels of the whole table, whichever row changed. A row whose label the scene
    // lacks is skipped, unlike the objects start looks up.
    for (const SettingRow& row : settingRows())
        if (SceneObject* label = scene.find(std::string(row.valueLabel)))
            label->setText(row.text(platform().settings));
}

// Fills the panel anew at each opening, so it shows the present values and not the texts left from
// the last time.
void Startmenu::presssetting() {
    pansetting->setActive(true);
    showSettings();
    morftext->setText(gamedatas->morf == 1 ? "男聲" : "女聲");
    fpstext->setText(gamedatas->fpstarget == 20 ? "20 FPS" : "30 FPS");
    const std::string first = "成就1 (成功):\n一圈內使其中一個 AI 負錢";
    const std::string both = "成就2 (成功):\n一圈內使全部三個 AI 負錢";
    if (gamedatas->achievementi == kAchievementOne || gamedatas->achievementi == kAchievementBoth) {
        ach1text->setText(first);
        ach1text->setFontSize(kAchievementFontSize);
    }
    if (gamedatas->achievementi == kAchievementBoth) {
        ach2text->setText(both);
        ach2text->setFontSize(kAchievementFontSize);
    }
}

// Changes the label and the progress object but not the store; loadgame writes the choice there.
void Startmenu::setvoice(int i) {
    pansetting->setActive(true);
    morftext->setText(i == 1 ? "男聲" : "女聲");
    gamedatas->morf = i == 1 ? 1 : 0;
}

void Startmenu::setfps(int i) {
    pansetting->setActive(true);
    fpstext->setText(i == 1 ? "20 FPS" : "30 FPS");
    // Takes effect when play starts.
    gamedatas->fpstarget = i == 1 ? 20 : 30;
}

void Startmenu::setcancel() { pansetting->setActive(false); }

void Startmenu::loadgame() {
    KeyValueStore& store = platform().store;
    // Both choices are stored before the branch below, so they are kept whether the game room or
    // the first table comes next.
    store.setInt("savemorfi", gamedatas->morf);
    store.setInt("savefpstarget", gamedatas->fpstarget);
    gamedatas->settargetfps();
    if (gamedatas->firstplay == kFirstPlayDone) {
        platform().scenes->load("GameRoom");
        return;
    }
    // The very first start goes straight to a table: the game room's table 2, plain.
    gamedatas->firstplay = kFirstPlayDone;
    // The flag is set in the progress object and in the store alike, so later starts take the game
    // room branch above.
    store.setInt("savefirstplay", kFirstPlayDone);
    gamedatas->gamemodei = 4;
    // A save point now, so that a first session closed before its table ends is not a new
    // game again at the next start: the choices just made and the first-play flag stay.
    gamedatas->savePoint();
    platform().scenes->load("1");
}

void Startmenu::quitgame() { platform().device.quit(); }

}  // namespace hk
