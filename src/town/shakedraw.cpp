/*
 * Turns accelerometer samples into a single report to the walker. start prepares the threshold and
 * filter, then has update run every frame; update passes the current acceleration to sample and
 * stops looking after the first shake.
 */
#include "town/shakedraw.hpp"

#include <algorithm>
#include <sstream>

#include "platform/platform.hpp"
#include "town/move_script.hpp"

namespace hk {

void shakedraw::start() {
    // sample compares squared lengths and so needs no square root: the default 2 becomes 4.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    lowPassValue = platform().input.acceleration;
    shakedornot = 0;
    platform().scheduler.everyFrame(&object(), [this] { update(); });
}

bool shakedraw::sample(const Vec3& acceleration) {
    // With the defaults the factor is about 0.017, so the filtered value follows slowly and a
    // sudden jerk stands out. Above 1 it would overshoot the sample.
    const float factor = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    lowPassValue = lowPassValue + (acceleration - lowPassValue) * factor;
    const Vec3 d = acceleration - lowPassValue;
    return d.x * d.x + d.y * d.y + d.z * d.z >= shakeDetectionThreshold;
}

void shakedraw::update() {
    if (shakedornot != 0 || !sample(platform().input.acceleration)) return;
    shakedornot = 1;
    std::ostringstream line;
    line << "Shake event detected at time " << platform().scheduler.now();
    platform().device.log(line.str());
    // Last: the walker's spin removes this detector.
    SceneObject* cube = platform().scene().find("Cube");
    MoveScript* walker = cube ? cube->get<MoveScript>() : nullptr;
    if (walker) walker->todrawbyshake(1);
}

}  // namespace hk
