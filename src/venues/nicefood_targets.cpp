#include "venues/nicefood_targets.hpp"

#include <stdexcept>

#include "platform/platform.hpp"
#include "venues/nicefooddoor.hpp"
#include "venues/scene_lookup.hpp"

namespace hk {

void Nicefoodtap::start() {
    door = findobject(platform().scene(), "Door").get<Nicefooddoor>();
    if (!door) throw std::runtime_error("GoodFood: \"Door\" carries no Nicefooddoor");
}

void Nicefoodtap::onTap() {
    if (platform().input.pointerOverControl) return;
    tapped(*door);
}

void Nicefoodmenu::tapped(Nicefooddoor& d) { d.foodmenu(); }

void Nicefoodcoupon::tapped(Nicefooddoor& d) { d.hiddenmenu(); }

void Nicefoodtv::tapped(Nicefooddoor&) {
    if (!platform().device.openUrl(address_))
        platform().device.log("the television's address is not a web address: " + address_);
}

}  // namespace hk
