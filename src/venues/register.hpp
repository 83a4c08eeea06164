#pragma once

#include <string>

#include "venues/tv_address.hpp"

namespace hk {

class BehaviourRegistry;

// What the venues take from the player's settings rather than from the scenes.
struct VenueSettings {
    TvAddress tv;  // the web page of the restaurant's television
};

// The settings file's values, with defaults for what it does not say.
VenueSettings loadVenueSettings();

// Makes the behaviours of the start menu, game room, restaurant and introduction building known
// by the names their scenes use, with the camera fitting every scene camera carries. The first
// form reads the settings file; the second takes the settings as given (the app's own, tests).
void registerVenueBehaviours(BehaviourRegistry& registry);
void registerVenueBehaviours(BehaviourRegistry& registry, const VenueSettings& settings);

}  // namespace hk
