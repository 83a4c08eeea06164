#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class SceneObject;

// The tappable fortune box: a tap asks the walker to open the draw panel.
class luckydrawbox : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "luckydrawbox";

    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    void onTap() override;

    SceneObject* gamecube = nullptr;  // the walker "Cube"
};

}  // namespace hk
