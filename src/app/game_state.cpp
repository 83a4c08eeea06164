#include "app/game_state.hpp"

#include <sstream>

#include "app/screen_points.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"

namespace hk::app {

namespace {

using nlohmann::json;

// Shown buttons (by path, and their rectangles) and shown panels' rectangles.
void collectControls(const SceneObject& obj, int w, int h, json& shown, json& buttons,
                     json& panels) {
    if (!obj.active()) return;
    if (obj.onScreen) {
        auto r = screenRectOf(obj, w, h);
        if (obj.onClick && obj.interactable) {
            shown.push_back(objectPath(obj));
            buttons[objectPath(obj)] = {r[0], r[1], r[2], r[3]};
        } else if (obj.shape == "panel") {
            panels[objectPath(obj)] = {r[0], r[1], r[2], r[3]};
        }
    }
    for (const auto& child : obj.children()) collectControls(*child, w, h, shown, buttons, panels);
}

json tableState(Scene& scene, const AllCsrd& t, int w, int h) {
    json table = {{"gamestate", t.gamestate},
                  {"activeplayer", t.activeplayer},
                  {"player1turn", t.player1turn},
                  {"boss", t.boss},
                  {"wind", t.wind},
                  {"cook", t.cook},
                  {"dicesum", t.dicesum},
                  {"wall", t.backlist.size()},
                  {"hkorgd", t.hkorgd},
                  {"fanrequired", t.fanrequired}};
    json seats = json::array();
    for (int s = 1; s <= 4; ++s) {
        const player* p = t.Allplayers[size_t(s)];
        if (!p) continue;
        size_t melds = 0;
        for (const auto& m : p->openlist) melds += m.size();
        seats.push_back({{"seat", s},
                         {"hand", p->handlist.size()},
                         {"tiles", p->handlist},
                         {"flowers", p->flowerlist.size()},
                         {"discards", p->throwlist.size()},
                         {"meldTiles", melds},
                         {"listenind", p->listenind},
                         {"money", p->playermoney}});
    }
    json hand = json::array();
    if (const player* human = t.Allplayers[1]) {
        for (int tile : human->handlist) {
            if (tile < 0 || size_t(tile) >= t.allcards.size()) continue;
            auto at = screenPointOf(scene, *t.allcards[size_t(tile)], w, h);
            if (at) hand.push_back({{"tile", tile}, {"x", (*at)[0]}, {"y", (*at)[1]}});
        }
    }
    return {{"table", table}, {"seats", seats}, {"hand1", hand}};
}

const json* lookup(const json& state, const std::string& key) {
    const json* at = &state;
    std::istringstream parts(key);
    for (std::string part; std::getline(parts, part, '.');) {
        if (!at->is_object() || !at->contains(part)) return nullptr;
        at = &(*at)[part];
    }
    return at;
}

bool sameValue(const json& v, const std::string& text) {
    return v.is_string() ? v.get<std::string>() == text : v.dump() == text;
}

}  // namespace

json gameState(Runtime& runtime, int w, int h) {
    Scene& scene = runtime.scene();
    json state = {{"scene", scene.name()},
                  {"seed", runtime.device().random().seed()},
                  {"time", runtime.scheduler().now()},
                  {"fps", runtime.device().targetFrameRate},
                  {"window", {w, h}}};
    json shown = json::array(), buttons = json::object(), panels = json::object();
    collectControls(scene.root(), w, h, shown, buttons, panels);
    state["shown"] = shown;
    state["buttons"] = buttons;
    state["panels"] = panels;
    if (SceneObject* data = scene.find("AllGameData"))
        if (auto* progress = data->get<Allgamedatanodestory>())
            state["progress"] = {{"money", progress->money},
                                 {"enery", progress->enery},
                                 {"gamemodei", progress->gamemodei}};
    if (SceneObject* card = scene.find("AllCard"))
        if (auto* table = card->get<AllCsrd>()) state.update(tableState(scene, *table, w, h));
    return state;
}

bool stateHolds(const json& state, const std::string& key, const std::string& value) {
    // The table's fields also answer by their bare names ("until player1turn 1").
    const json* v = lookup(state, key);
    if (!v) v = lookup(state, "table." + key);
    if (!v) return false;
    if (v->is_array()) {
        for (const json& e : *v)
            if (sameValue(e, value)) return true;
        return false;
    }
    return sameValue(*v, value);
}

}  // namespace hk::app
