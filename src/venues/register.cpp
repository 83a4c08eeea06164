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
#include "venues/tv_address.hpp"

namespace hk {

VenueSettings loadvenuesettings() { return {tvaddressfrom(settingspath())}; }

void registerVenueBehaviours(BehaviourRegistry& registry) {
    registerVenueBehaviours(registry, loadvenuesettings());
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
    std::string address = settings.tvaddress.empty() ? kDefaultTvAddress : settings.tvaddress;
    registry.add(std::string(Nicefoodtv::kTypeName),
                 [address] { return std::make_unique<Nicefoodtv>(address); });
    registry.add<Intro>();
    registry.add<Introbox>();
    registry.add<Intropages>();
}

}  // namespace hk
