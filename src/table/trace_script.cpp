#include "table/trace_script.hpp"

#include <cmath>

#include "platform/platform.hpp"

namespace hk {

void TraceScript::start() {
    platform().scheduler.everyFrame(&object(), [this] { spin(); });
}

void TraceScript::spin() {
    // The z angle is applied first, so adding to it turns the marker about its own z axis.
    // Kept within one turn so that a long session does not lose float precision.
    Vec3 r = object().rotation();
    r.z = std::fmod(r.z + kDegreesPerFrame, 360.0f);
    object().setRotation(r);
}

}  // namespace hk
