/*
 * Routes taps on the restaurant's objects: the shared onTap drops those over a control, then hands
 * the door found in start to the subclass's tapped.
 */
#include "venues/nicefood_targets.hpp"

#include <stdexcept>

#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "venues/nicefooddoor.hpp"

namespace hk {

void Nicefoodtap::start() { door = &findBehaviour<Nicefooddoor>(platform().scene(), "Door"); }

void Nicefoodtap::onTap() {
    if (platform().input.pointerOverControl) return;
    tapped(*door);
}

void Nicefoodmenu::tapped(Nicefooddoor& d) { d.foodmenu(); }

void Nicefoodcoupon::tapped(Nicefooddoor& d) { d.hiddenmenu(); }

void Nicefoodtv::start() {
    // Finds the door that onTap dereferences, so this call must stay.
    Nicefoodtap::start();
    note_ = &findObject(platform().scene(), "Canvas/P1/Tvnote");
}

void Nicefoodtv::tapped(Nicefooddoor&) {
    Device& device = platform().device;
    if (tv_.wasRejected()) {
        device.log(tv_.logLine());
        note_->setText(tv_.notice());
    }
    // Reached after a rejected address too.
    if (!device.openUrl(tv_.address)) device.log("television: cannot open " + tv_.address);
}

}  // namespace hk
