/*
 * Lays out the winner's tiles in the result panel. scoredGroups turns the winner's scored rows, or
 * the unsplit hand, into groups of face indexes and flags the one the winning tile completed.
 * showWinningHand then places these groups in the row's prepared tile objects, centred, with a
 * mark over the winning tile. Both use face 0 for a winning tile that is out of range, which
 * matches no shown face since face indexes start at 1.
 */
#include "table/result_hand.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/scene_object.hpp"
#include "table/rules/player.hpp"
#include "table/rules/tiles.hpp"
#include "table/ui_pictures.hpp"

namespace hk {

namespace {

constexpr int kSlots = 18;  // four kongs and a pair
constexpr float kTileGap = 2;
constexpr float kGroupGap = 18;

// Face index of a group-table face number of a kind code.
int faceOfRow(int kind, int number) {
    // Numbers count from 0 within a kind and face indexes from 1 overall: kind 1, number 4 gives 9
    // + 4 + 1 = 14, and kind 3, number 2 gives 30.
    if (kind < 3) return kind * 9 + number + 1;
    return (kind == 3 ? 28 : 32) + number;
}

std::vector<int> rowFaces(const WinRow& row) {
    const int kind = row[1];
    // Entry 0 of a row is the group's form: 1 to 3 show four equal tiles, 4 three, 5 a run with
    // its numbers in entries 3 to 5, and 6 a pair. Any other form yields no faces, and
    // scoredGroups skips it.
    switch (row[0]) {
        case 1:
        case 2:
        case 3:
            return std::vector<int>(4, faceOfRow(kind, row[3]));
        case 4:
            return std::vector<int>(3, faceOfRow(kind, row[3]));
        case 5:
            return {faceOfRow(kind, row[3]), faceOfRow(kind, row[4]), faceOfRow(kind, row[5])};
        case 6:
            return std::vector<int>(2, faceOfRow(kind, row[3]));
        default:
            return {};
    }
}

bool holds(const ShownGroup& g, int face) {
    return std::find(g.faces.begin(), g.faces.end(), face) != g.faces.end();
}

}  // namespace

std::vector<ShownGroup> scoredGroups(const player& winner, bool split, int winTile) {
    std::vector<ShownGroup> groups;
    const int face = winTile >= 0 && winTile < kFirstFlower ? faceIndex(winTile) : 0;
    // A hand that was not split into groups is shown as one sorted group, without its flowers.
    if (!split) {
        ShownGroup hand;
        for (int tile : winner.handlist)
            if (!isFlower(tile)) hand.faces.push_back(faceIndex(tile));
        std::sort(hand.faces.begin(), hand.faces.end());
        hand.winning = holds(hand, face);
        groups.push_back(std::move(hand));
        return groups;
    }
    groups.reserve(winner.winarray.size());
    const size_t melds = winner.openlist.size();
    int opened = -1, concealed = -1;  // the concealed groups that hold the winning face
    for (size_t r = 0; r < winner.winarray.size(); ++r) {
        ShownGroup g{rowFaces(winner.winarray[r]), false};
        if (g.faces.empty()) continue;
        // The first rows belong to the open melds, which the winning tile cannot have completed.
        // The index noted is the place in groups, not r, because skipped rows make the two differ.
        if (r >= melds && holds(g, face)) {
            if (winner.winarray[r][2] == 0 && opened < 0) opened = static_cast<int>(groups.size());
            concealed = static_cast<int>(groups.size());
        }
        groups.push_back(std::move(g));
    }
    // A discard completed the one group whose concealed flag it cleared; a drawn tile any
    // concealed group that holds its face.
    const int won = opened >= 0 ? opened : concealed;
    if (won >= 0) groups[static_cast<size_t>(won)].winning = true;
    return groups;
}

void showWinningHand(SceneObject& row, const std::vector<ShownGroup>& groups, int winTile) {
    // The slots Tile0 ... Tile17 in number order, each the first child of its name, found in
    // one pass over the row.
    std::array<SceneObject*, kSlots> numbered{};
    for (const auto& child : row.children()) {
        const std::string& name = child->name();
        // Only the plain form of a number counts: Tile0 and Tile12 pass, while Tile03 is refused
        // for its leading zero and Tile1b because the number must reach the end of the name.
        if (name.size() < 5 || name.compare(0, 4, "Tile") != 0 ||
            (name[4] == '0' && name.size() > 5))
            continue;
        int k = -1;
        const auto [end, error] = std::from_chars(name.data() + 4, name.data() + name.size(), k);
        if (error != std::errc{} || end != name.data() + name.size() || k < 0 || k >= kSlots)
            continue;
        if (!numbered[static_cast<size_t>(k)]) numbered[static_cast<size_t>(k)] = child.get();
    }
    // The slots found, closed up in place.
    std::array<SceneObject*, kSlots>& slots = numbered;
    size_t found = 0;
    // Writing never overtakes reading, as found is at most the index being read. Entries from
    // found on are leftovers, so the loops below stop at found.
    for (SceneObject* s : numbered)
        if (s) slots[found++] = s;
    SceneObject* mark = row.find("Mark");
    // Hidden before the early return, so that a mark from an earlier hand cannot stay on display.
    if (mark) mark->setActive(false);
    if (found == 0) return;
    // The first slot gives the size and height for all tiles; its x is not used, since an earlier
    // call may have moved it.
    const Rect tile = slots.front()->rect();

    size_t shown = 0;
    float width = 0;
    for (const ShownGroup& g : groups) {
        // Each tile already brings a gap of 2 after it, so a new group adds only 16 to reach 18.
        // Two groups of three tiles 40 wide take 6 * 42 + 16 = 268.
        if (shown > 0) width += kGroupGap - kTileGap;
        for (size_t k = 0; k < g.faces.size() && shown < found; ++k, ++shown)
            width += tile.w + kTileGap;
    }
    const int winFace = winTile >= 0 && winTile < kFirstFlower ? faceIndex(winTile) : 0;
    // A row wider than its space starts at the left edge instead of at a negative x.
    float x = std::max(0.0f, (row.rect().w - width) / 2);
    size_t at = 0;
    bool marked = false;
    for (const ShownGroup& g : groups) {
        if (at > 0) x += kGroupGap - kTileGap;
        for (int face : g.faces) {
            if (at >= found) break;
            SceneObject& s = *slots[at++];
            s.setRect({x, tile.y, tile.w, tile.h});
            s.setSprite(uiPicture(face));
            s.setActive(true);
            // The winning group may hold the face several times, as in a triplet; only its first
            // tile gets the mark.
            if (mark && g.winning && face == winFace && !marked) {
                const Rect m = mark->rect();
                // Centres the mark on the tile: one 60 wide over a tile 40 wide starts 10 to its
                // left.
                mark->setRect({x - (m.w - tile.w) / 2, tile.y - (m.h - tile.h) / 2, m.w, m.h});
                mark->setActive(true);
                marked = true;
            }
            x += tile.w + kTileGap;
        }
    }
    // Slots this hand does not need may still show tiles of a longer one.
    for (; at < found; ++at) slots[at]->setActive(false);
}

}  // namespace hk

namespace hk {

// Switches the win-only parts of the panel together; a part the panel lacks is passed over.
void showWinParts(SceneObject& panel, bool shown) {
    for (const char* part : {"Detail", "ScrollView", "Winhand"})
        if (SceneObject* o = panel.find(part)) o->setActive(shown);
}

}  // namespace hk
