/*
 * Works out discard hints for the human seat and puts them on a panel. humanHints counts the hand
 * and the tiles lying open on the table separately and hands both to the hint rules; fillHints
 * then writes the resulting list into the panel's entries, with hintLine supplying the words.
 */
#include "table/discard_hints_shown.hpp"

#include <string>

#include "platform/scene_object.hpp"
#include "table/allcsrd.hpp"
#include "table/rules/listen.hpp"
#include "table/shown_parts.hpp"

namespace hk {

std::vector<DiscardHint> humanHints(const AllCsrd& table) {
    const player& me = table.seat(kHumanSeat);
    HandCounts inView{};
    const auto see = [&inView](int tile) {
        // Flowers and negative tile numbers are left out, as the counts have no place for them.
        // Face indexes start at 1 and the array at 0, so face 14 is counted in entry 13.
        if (tile >= 0 && tile < kFirstFlower) ++inView[static_cast<size_t>(faceIndex(tile) - 1)];
    };
    for (int s = 1; s <= 4; ++s) {
        for (int tile : table.seat(Seat(s)).throwlist) see(tile);
        for (const auto& meld : table.seat(Seat(s)).openlist)
            for (int tile : meld) see(tile);
    }
    const HandCounts hand = countFaces(me.handlist);
    // Each open meld is a finished group, so the distance to ready is measured for the concealed
    // tiles given that many melds.
    const ShantenRules rules{static_cast<int>(me.openlist.size()), hasSpecialHands(table.rules())};
    return discardHints(hand, rules, unseenCounts(hand, inView));
}

std::string hintLine(const DiscardHint& hint) {
    const std::string useful = std::to_string(hint.after.count);
    if (hint.after.shanten == 0) return "打咗就聽，" + useful + " 隻食得";
    return "差 " + std::to_string(hint.after.shanten) + " 隻上聽，" + useful + " 隻有用";
}

void fillHints(SceneObject& panel, const std::vector<DiscardHint>& hints) {
    for (size_t k = 0;; ++k) {
        SceneObject* entry = panel.find("Hint" + std::to_string(k));
        // The first missing number ends the loop, so the entries must be numbered without a gap;
        // hints beyond the last entry are not shown.
        if (!entry) break;
        const bool used = k < hints.size();
        setActiveIf(*entry, used);
        if (!used) continue;
        if (SceneObject* face = entry->find("Face"))
            setSpriteIf(*face, "Pic/UI/" + std::to_string(hints[k].face));
        if (SceneObject* text = entry->find("Text")) setTextIf(*text, hintLine(hints[k]));
    }
}

}  // namespace hk
