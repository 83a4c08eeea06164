#pragma once

#include <set>
#include <string>

#include "platform/vec3.hpp"

namespace hk {

class SceneObject;

// Input state a controller may poll. Taps arrive as events through the runtime instead.
class Input {
  public:
    // Keys by name: "Left", "Right", "Up", "Down", "Space", "Return", "Escape", letters "A".."Z".
    bool keyHeld(const std::string& key) const { return held_.count(key) > 0; }
    void setKey(const std::string& key, bool down) {
        if (down)
            held_.insert(key);
        else
            held_.erase(key);
    }
    // Last touch / pointer position in screen pixels, origin bottom-left.
    float touchX = 0, touchY = 0;
    bool pointerOverControl = false;
    // Accelerometer sample in g; (0, 0, -1) lying still face up.
    Vec3 acceleration{0, 0, -1};

  private:
    std::set<std::string> held_;
};

}  // namespace hk
