#include "app/help_keys.hpp"

#include <algorithm>

#include "app/keyboard_play.hpp"

namespace hk::app {

namespace {

// The table's button keys as the overlay shows them: keys pressing the same kind of button
// share a line.
const std::vector<std::vector<std::string>>& buttonKeyLines() {
    static const std::vector<std::vector<std::string>> lines = {
        {"E"},   {"P"},
        {"C"},   {"F2"},
        {"F3"},  {"F4", "F5", "F6"},
        {"K"},   {"F7", "F8", "F9"},
        {"F10"}, {"L"},
        {"N"},   {"S"},
        {"T"},   {"D"},
        {"B"},   {"F"},
        {"G"},   {"I"},
    };
    return lines;
}

// A button without words of its own (a chow option shows its tiles): what it does.
std::string wordsOfCall(const std::string& call) {
    if (call.rfind("Btnup", 0) == 0) return "上";
    if (call == "Btnfanlist") return "番種表";
    return "";
}

void addWords(std::vector<std::string>& words, const std::string& w) {
    if (!w.empty() && std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " / ") + w;
    return out;
}

// The words on the scene's buttons that make one of `calls`, in the order of the calls.
std::vector<std::string> buttonWords(Scene& scene, const std::vector<ButtonCall>& buttons,
                                     const std::vector<std::string_view>& calls) {
    std::vector<std::string> words;
    for (std::string_view call : calls)
        for (const ButtonCall& b : buttons) {
            if (!makesCall(b, call)) continue;
            const SceneObject* o = scene.find(b.path);
            if (!o) continue;
            std::string w = o->label() ? o->label()->text : "";
            addWords(words, w.empty() ? wordsOfCall(b.call) : w);
        }
    return words;
}

bool hasBehaviour(const SceneObject& o, std::string_view type) {
    for (const auto& b : o.behaviours())
        if (b->typeName() == type) return true;
    for (const auto& child : o.children())
        if (hasBehaviour(*child, type)) return true;
    return false;
}

std::string labelOr(Scene& scene, const std::string& path, const std::string& otherwise) {
    const SceneObject* o = scene.find(path);
    return o && o->label() && !o->label()->text.empty() ? o->label()->text : otherwise;
}

}  // namespace

std::vector<HelpLine> helpLines(Scene& scene, const std::vector<ButtonCall>& buttons) {
    std::vector<HelpLine> lines;
    const bool table = scene.find("AllCard") != nullptr;
    if (table) {
        lines.push_back({"← →  , .", "揀牌"});
        lines.push_back({"1 - 9, 0", "揀第 1 至 10 張牌"});
    }
    for (const auto& keys : buttonKeyLines()) {
        std::vector<std::string> words;
        for (const std::string& key : keys) {
            auto it = KeyboardPlay::buttonKeys().find(key);
            if (it == KeyboardPlay::buttonKeys().end()) continue;
            for (const std::string& w : buttonWords(scene, buttons, it->second)) addWords(words, w);
        }
        if (words.empty()) continue;
        std::string name = keys.size() == 1 ? keys[0] : keys.front() + " - " + keys.back();
        lines.push_back({name, joined(words)});
    }
    if (table) lines.push_back({"↑ ↓", "轉鏡頭"});
    // The walk: the town's direction buttons, the venues' look and step buttons.
    for (const std::string& pad : {std::string("Canvas/movep/"), std::string("Canvas/P1/")}) {
        if (!scene.find(pad + "Up") && !scene.find(pad + "Left")) continue;
        const bool town = pad == "Canvas/movep/";
        lines.push_back({"↑", labelOr(scene, pad + "Up", "向前行")});
        lines.push_back({"↓", labelOr(scene, pad + "Down", town ? "向後轉" : "退後")});
        lines.push_back({"← →", labelOr(scene, pad + "Left", "向左轉") + " / " +
                                    labelOr(scene, pad + "Right", "向右轉")});
    }
    // The game room's walker goes the way an arrow points on the screen.
    if (hasBehaviour(scene.root(), "Gameroommove")) lines.push_back({"↑ ↓ ← →", "向箭咀嘅方向行"});
    if (scene.find("Canvas/luckydp")) lines.push_back({"X", "搖一搖，抽支籤"});
    lines.push_back({"Tab / Shift+Tab", "揀掣"});
    lines.push_back({"Enter / Space", table ? "撳揀咗嘅掣，或者打出揀咗嘅牌" : "撳揀咗嘅掣"});
    lines.push_back({"Esc", "關閉最上面嘅窗，冇窗就問係咪離開"});
    lines.push_back({"F11", "全螢幕"});
    lines.push_back({"H / F1", "說明"});
    return lines;
}

}  // namespace hk::app
