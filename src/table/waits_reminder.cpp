/*
 * Reduces a hand's waits to distinct faces and writes them with their counts into the slots the
 * panel already has.
 */
#include "table/waits_reminder.hpp"

#include <algorithm>
#include <string>

#include "platform/scene_object.hpp"
#include "table/shown_parts.hpp"

namespace hk {

std::vector<int> distinctWaits(const std::vector<int>& listenlist) {
    std::vector<int> faces;
    for (int face : listenlist)
        if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
    return faces;
}

void fillWaits(SceneObject& panel, const std::vector<WaitShown>& waits) {
    float right = 0;
    // The first missing slot name ends the loop, so waits beyond the panel's last slot are not
    // shown.
    for (size_t k = 0;; ++k) {
        SceneObject* slot = panel.find("Wait" + std::to_string(k));
        if (!slot) break;
        const bool used = k < waits.size();
        setActiveIf(*slot, used);
        if (!used) continue;
        if (SceneObject* face = slot->find("Face"))
            setSpriteIf(*face, "Pic/UI/" + std::to_string(waits[k].face));
        if (SceneObject* count = slot->find("Count"))
            setTextIf(*count, std::to_string(waits[k].unseen));
        // The last used slot sets the width: one ending at 120 makes the panel 128 wide, and no
        // waits leave 8.
        right = slot->rect().x + slot->rect().w;
    }
    Rect r = panel.rect();
    r.w = right + 8;
    setRectIf(panel, r);
}

}  // namespace hk
