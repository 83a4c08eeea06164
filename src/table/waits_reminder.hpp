#pragma once

#include <vector>

namespace hk {

class SceneObject;

// The reminder beside the human's hand of what his declared hand waits on: each waiting face with
// the number of its tiles he cannot see.
struct WaitShown {
    int face = 0;    // face index 1..34
    int unseen = 0;  // tiles of the face not in view nor in his hand
};

// The waiting faces once each, in their order (a hand's waits can name a face twice).
std::vector<int> distinctWaits(const std::vector<int>& listenlist);

// Fills the panel's slots "Wait0", "Wait1", ... (each an image "Face" and a text "Count") and
// hides the slots left over; the panel narrows to the slots shown. Nothing is written that is
// already so, so that an unchanged reminder costs the window no redraw.
void fillWaits(SceneObject& panel, const std::vector<WaitShown>& waits);

}  // namespace hk
