#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class SceneObject;

// The shop sign's flip animation: six mirrorings of the sign's picture, two seconds each.
class Spshop : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Spshop";

    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    // Shows step 1..6 and waits for the next.
    void flipStep(int step);

    SceneObject* spr = nullptr;  // the sign carrying the picture
    static constexpr double kStepSeconds = 2;
};

}  // namespace hk
