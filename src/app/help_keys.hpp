#pragma once

#include <string>
#include <vector>

#include "app/button_calls.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// One line of the help overlay: keys, and what they do in the words of the buttons they press.
struct HelpLine {
    std::string keys, words;
    friend bool operator==(const HelpLine&, const HelpLine&) = default;
};

// The keys that work in the scene at hand: those of its buttons (named by the buttons' own
// labels), the hand's keys at the table, the walk in the town and the venues, the shake where
// the fortune sticks are, and the keys of every screen.
std::vector<HelpLine> helpLines(Scene& scene, const std::vector<ButtonCall>& buttons);

}  // namespace hk::app
