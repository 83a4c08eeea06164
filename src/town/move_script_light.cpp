// The traffic light: once the play timer has run out, the street from stopping point 4 to
// stopping point 3 holds the walker for 30 seconds, and the timer starts again.

#include <string>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "town/move_script.hpp"

namespace hk {

void MoveScript::redLightStop() {
    redlight->setSprite("Pic/UI/32");
    showLamps(true);
    gamedatas->played30 = 0;
    // This timer is the walker's: it ends with the town scene.
    gamedatas->count30min(&object());
    pandark->setActive(true);
    pantool->setActive(false);
    tocountdown(kRedLightSeconds);
}

void MoveScript::tocountdown(int i) {
    counti->setText(std::to_string(i));
    platform().scheduler.after(1.0, &object(), [this, i] {
        if (i - 1 <= 0) {
            redlight->setSprite("Pic/UI/33");
            showLamps(false);
            pandark->setActive(false);
            btnclicked = 0;
        } else {
            tocountdown(i - 1);
        }
    });
}

}  // namespace hk
