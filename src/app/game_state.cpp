/*
 * Takes a JSON snapshot of the running game and answers questions about it by dotted key. One walk
 * over the scene tree gathers the visible controls, then the camera, progress, town and table
 * parts are added where their object and component are found, so a missing key means that part is
 * not in the current scene. Comparisons in stateHolds read the finished JSON alone, never the live
 * scene, so a caller that waits for a change has to take a new snapshot each time.
 */
#include "app/game_state.hpp"

#include <sys/resource.h>

#include <sstream>

#include "app/screen_points.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"
#include "town/move_script.hpp"

namespace hk::app {

namespace {

using nlohmann::json;

// The objects are keyed by path, so a second control with the same path replaces the first there,
// while `shown` is a list and keeps both entries.
struct Controls {
    json shown = json::array(), buttons = json::object(), panels = json::object(),
         labels = json::object();
};

// Shown buttons (by path, and their rectangles), shown panels' rectangles and the texts of
// shown on-screen labels with their rectangles.
void collectControls(const SceneObject& obj, int w, int h, Controls& out) {
    // Returning before the children are visited leaves out the whole subtree of an inactive
    // object, even children that are active themselves.
    if (!obj.active()) return;
    if (obj.onScreen) {
        auto r = screenRectOf(obj, w, h);
        // A button that cannot be pressed at the moment fails this test, but is still reported as
        // a panel if that is its shape.
        if (obj.onClick && obj.interactable) {
            out.shown.push_back(objectPath(obj));
            out.buttons[objectPath(obj)] = {r[0], r[1], r[2], r[3]};
        } else if (obj.shape == "panel") {
            out.panels[objectPath(obj)] = {r[0], r[1], r[2], r[3]};
        }
        // Separate from the choice above, so a button that carries its own text appears under both
        // buttons and labels.
        if (obj.label() && !obj.label()->text.empty())
            out.labels[objectPath(obj)] = {{"text", obj.label()->text},
                                           {"rect", {r[0], r[1], r[2], r[3]}}};
    }
    // Children are visited even when the parent is not on screen itself, since on-screen objects
    // may hang below it.
    for (const auto& child : obj.children()) collectControls(*child, w, h, out);
}

// The caller must have checked that `cam.camera` is set.
json cameraState(const SceneObject& cam) {
    const Vec3 p = cam.position(), r = cam.rotation();
    const Rect v = cam.camera->viewport;
    // A braced list of pairs that each start with a string becomes a JSON object; the inner lists
    // of plain numbers become arrays.
    return {{"position", {p.x, p.y, p.z}},
            {"rotation", {r.x, r.y, r.z}},
            {"viewport", {v.x, v.y, v.w, v.h}},
            {"fov", cam.camera->fieldOfView}};
}

// Returns the keys table, seats and hand1, which gameState merges into the top level of the state.
json tableState(Scene& scene, const AllCsrd& t, int w, int h) {
    json table = {{"gamestate", t.turn.gamestate},
                  {"activeplayer", t.turn.activeplayer},
                  {"player1turn", t.turn.player1turn},
                  {"boss", t.turn.boss},
                  {"wind", t.turn.wind},
                  {"cook", t.turn.cook},
                  {"dicesum", t.wall.dicesum},
                  {"wall", t.wall.backlist.size()},
                  {"hkorgd", t.scoring.hkorgd},
                  {"fanrequired", t.scoring.fanrequired}};
    // Where a seat's tiles are drawn, in window pixels (origin top-left).
    auto drawnAt = [&](const std::vector<int>& tiles) {
        json points = json::array();
        for (int tile : tiles) {
            // Tile numbers are indexes into allcards. Numbers outside it and tiles without a
            // screen point are dropped, so the points may be fewer than the tiles and must not be
            // matched to them by position: tiles 5, -1, 9 give two points at most.
            if (tile < 0 || size_t(tile) >= t.wall.allcards.size()) continue;
            if (auto at = screenPointOf(scene, *t.wall.allcards[size_t(tile)], w, h))
                points.push_back({(*at)[0], (*at)[1]});
        }
        return points;
    };
    json seats = json::array();
    // Seats count from 1, matching the indexes used in Allplayers. An empty seat is skipped, so
    // find a seat by its "seat" value and not by its place in the list.
    for (int s = 1; s <= 4; ++s) {
        const player* p = t.seats.Allplayers[size_t(s)];
        if (!p) continue;
        std::vector<int> meldTiles;
        // Melds are flattened into one list, so "meldTiles" counts tiles and not melds: a meld of
        // three and one of four give 7.
        for (const auto& m : p->openlist) meldTiles.insert(meldTiles.end(), m.begin(), m.end());
        seats.push_back({{"seat", s},
                         {"hand", p->handlist.size()},
                         {"tiles", p->handlist},
                         {"flowers", p->flowerlist.size()},
                         {"discards", p->throwlist.size()},
                         {"meldTiles", meldTiles.size()},
                         {"listenind", p->listenind},
                         {"money", p->playermoney},
                         {"at",
                          {{"hand", drawnAt(p->handlist)},
                           {"discards", drawnAt(p->throwlist)},
                           {"melds", drawnAt(meldTiles)},
                           {"flowers", drawnAt(p->flowerlist)}}}});
    }
    json hand = json::array();
    // Each point is stored with its tile number here, so a dropped tile cannot shift the others.
    // Without a player in seat 1 the list stays empty.
    if (const player* human = t.seats.Allplayers[1]) {
        for (int tile : human->handlist) {
            if (tile < 0 || size_t(tile) >= t.wall.allcards.size()) continue;
            auto at = screenPointOf(scene, *t.wall.allcards[size_t(tile)], w, h);
            if (at) hand.push_back({{"tile", tile}, {"x", (*at)[0]}, {"y", (*at)[1]}});
        }
    }
    return {{"table", table}, {"seats", seats}, {"hand1", hand}};
}

// Only element 2 of each alltools row is reported, in row order, so a position in "tools" is also
// the row's index.
json progressState(const Allgamedatanodestory& p) {
    json tools = json::array();
    for (const auto& row : p.alltools) tools.push_back(row[2]);
    return {{"money", p.money},
            {"enery", p.enery},
            {"gamemodei", p.gamemodei},
            {"firstplay", p.firstplay},
            {"fpstarget", p.fpstarget},
            {"locationi", p.locationi},
            {"luckdrawi", p.luckdrawi},
            {"lasttimedrawdate", p.lasttimedrawdate},
            {"hasbreadornot", p.hasbreadornot},
            {"canget1400ornot", p.canget1400ornot},
            {"tools", tools}};
}

// The walker's place on the town grid: the stopping point it stands on (0 between points).
json townState(const MoveScript& w) {
    // The signs are tested before the casts, as a negative index would turn into a huge size_t.
    // Each row's own length is checked, so rows may differ in length, and a walker off the grid
    // reports 0.
    int point = 0;
    if (w.rowindex >= 0 && size_t(w.rowindex) < w.indexarray.size() && w.columnindex >= 0 &&
        size_t(w.columnindex) < w.indexarray[size_t(w.rowindex)].size())
        point = w.indexarray[size_t(w.rowindex)][size_t(w.columnindex)];
    return {{"point", point},
            {"facing", w.facing},
            {"btnclicked", w.btnclicked},
            {"readytodraw", w.readytodraw}};
}

// What the program costs the machine so far.
json processState() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    // Joins whole seconds and microseconds: 2 s and 500000 us give 2.5. User and system time are
    // added together below.
    auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {{"cpuSeconds", secs(use.ru_utime) + secs(use.ru_stime)}, {"peakRssKb", use.ru_maxrss}};
}

// Follows the key one name at a time: "town.point" goes from the state to town, then to point. The
// result points into `state` and lives no longer than it does.
const json* lookup(const json& state, const std::string& key) {
    const json* at = &state;
    std::istringstream parts(key);
    for (std::string part; std::getline(parts, part, '.');) {
        // Lists cannot be entered by index, so a key that goes on past one is not found. The
        // contains test must come first because a const json may not be indexed with a key it
        // lacks.
        if (!at->is_object() || !at->contains(part)) return nullptr;
        at = &(*at)[part];
    }
    return at;
}

// Strings are compared without the quotes dump would add. Other values compare as JSON text, so
// the number 1 matches "1" and true matches "true", but a floating-point 60 is written "60.0" and
// does not match "60".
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
    Controls controls;
    collectControls(scene.root(), w, h, controls);
    state["shown"] = controls.shown;
    state["buttons"] = controls.buttons;
    state["panels"] = controls.panels;
    state["labels"] = controls.labels;
    // A scene without a main camera simply gets no "camera" key.
    if (const SceneObject* cam = scene.mainCamera(); cam && cam->camera)
        state["camera"] = cameraState(*cam);
    if (SceneObject* data = scene.find("AllGameData"))
        if (auto* progress = data->get<Allgamedatanodestory>())
            state["progress"] = progressState(*progress);
    if (SceneObject* cube = scene.find("Cube"))
        if (auto* walker = cube->get<MoveScript>()) state["town"] = townState(*walker);
    state["process"] = processState();
    // update adds the table's three keys beside the others and would replace any of the same name,
    // so a new top-level key must not be called table, seats or hand1.
    if (SceneObject* card = scene.find("AllCard"))
        if (auto* table = card->get<AllCsrd>()) state.update(tableState(scene, *table, w, h));
    return state;
}

bool stateHolds(const json& state, const std::string& key, const std::string& value) {
    // The table's fields also answer by their bare names ("until player1turn 1").
    const json* v = lookup(state, key);
    // Tried only after the key itself fails, so a top-level name wins over a table field: "wind"
    // becomes "table.wind", while "scene" never gets here.
    if (!v) v = lookup(state, "table." + key);
    // An unknown key gives false just as a different value does, so a misspelt key looks like a
    // condition not yet met.
    if (!v) return false;
    // One equal element is enough, as with a button's path in "shown". An empty list holds
    // nothing.
    if (v->is_array()) {
        for (const json& e : *v)
            if (sameValue(e, value)) return true;
        return false;
    }
    return sameValue(*v, value);
}

}  // namespace hk::app
