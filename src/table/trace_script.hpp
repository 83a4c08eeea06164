#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

// The spinning marker over the last discard and the winning tile: turns a little every frame.
class TraceScript : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "TraceScript";
    static constexpr float kDegreesPerFrame = 3;

    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    // One frame's turn about the object's own z axis.
    void spin();
};

}  // namespace hk
