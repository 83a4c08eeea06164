#pragma once

#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"

namespace hk {

// Watches the accelerometer for one shake: a sample far from its low-pass filtered value.
// On a desktop the front end turns quick mouse movements into the same samples.
class shakedraw : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "shakedraw";

    std::string_view typeName() const override { return kTypeName; }
    void start() override;

    // One frame: filters the current acceleration and reports a shake to the walker.
    void update();
    // Filters one sample; true when it differs from the filtered value by the threshold or more.
    bool sample(const Vec3& acceleration);

    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1;
    float shakeDetectionThreshold = 2;  // squared at start
    float lowPassFilterFactor = 0;
    Vec3 lowPassValue{};
    int shakedornot = 0;
};

}  // namespace hk
