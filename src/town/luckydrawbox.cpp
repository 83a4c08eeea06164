/*
 * Finds the walker's object once at start, then passes each tap to its MoveScript, or only logs it
 * when there is none.
 */
#include "town/luckydrawbox.hpp"

#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "town/move_script.hpp"

namespace hk {

void luckydrawbox::start() { gamecube = &findObject(platform().scene(), "Cube"); }

void luckydrawbox::onTap() {
    platform().device.log("clicked");
    MoveScript* walker = gamecube ? gamecube->get<MoveScript>() : nullptr;
    if (walker) walker->drawpanclciked();
}

}  // namespace hk
