#pragma once

#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"

namespace hk {

// Sits on a scene camera: fits its picture to a 16:9 area of the screen with bars and, in the
// scene of the mahjong table, swings the camera over the table while the up or down arrow is
// held.
class CameraRatio : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "CameraRatio";
    // The object that marks the table's scene.
    static constexpr std::string_view kTableName = "AllCard";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;

    // Sets the camera's viewport for the current screen size (scene start; window resizes).
    void fitViewport();
    // One frame of the arrow-key swing.
    void update();

    float angle = 33.7f;
    Vec3 GRVC{0, 0, 0};
    float posy = 0;
    float posz = 0;

  private:
    void swingToAngle();
};

}  // namespace hk
