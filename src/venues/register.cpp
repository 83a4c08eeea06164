/*
 * Fills a behaviour registry with the venue classes, so that scenes can create them by type name.
 * The form without settings reads them from the player's file and hands over to the other one.
 */
#include "venues/register.hpp"

#include <memory>

#include "camera/camera_ratio.hpp"
#include "platform/scene.hpp"
#include "venues/gameroom_targets.hpp"
#include "venues/gameroommove.hpp"
#include "venues/intro.hpp"
#include "venues/intro_pages.hpp"
#include "venues/nicefood_targets.hpp"
#include "venues/nicefooddoor.hpp"
#include "venues/startmenu.hpp"

namespace hk {

VenueSettings loadVenueSettings() { return {tvAddressFrom(settingsPath())}; }

void registerVenueBehaviours(BehaviourRegistry& registry) {
    registerVenueBehaviours(registry, loadVenueSettings());
}

void registerVenueBehaviours(BehaviourRegistry& registry, const VenueSettings& settings) {
    registry.add<CameraRatio>();
    registry.add<Startmenu>();
    registry.add<Gameroommove>();
    registry.add<Gameroomtable>();
    registry.add<Gamerdoor>();
    registry.add<Gamerffood>();
    registry.add<Gameroomman>();
    registry.add<Nicefooddoor>();
    registry.add<Nicefoodmenu>();
    registry.add<Nicefoodcoupon>();
    TvAddress tv = settings.tv;
    // Settings built by a caller may hold an empty address; the default page then takes its place.
    if (tv.address.empty()) tv.address = kDefaultTvAddress;
    // The factory keeps its own copy of the address, because it outlives this call and the
    // settings reference.
    registry.add(std::string(Nicefoodtv::kTypeName),
                 [tv] { return std::make_unique<Nicefoodtv>(tv); });
    registry.add<Intro>();
    registry.add<Introbox>();
    registry.add<Intropages>();
}

}  // namespace hk
