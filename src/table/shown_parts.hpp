#pragma once

#include <string>

#include "platform/scene_object.hpp"

namespace hk {

// Writes to a shown object only what changes: every write marks the scene changed and the
// window draws the screen again, so a part brought up to date each frame writes only news.
inline void setActiveIf(SceneObject& o, bool shown) {
    if (o.active() != shown) o.setActive(shown);
}
inline void setSpriteIf(SceneObject& o, const std::string& sprite) {
    if (o.sprite() != sprite) o.setSprite(sprite);
}
inline void setTextIf(SceneObject& o, const std::string& text) {
    if (o.label() && o.label()->text != text) o.setText(text);
}
inline void setRectIf(SceneObject& o, const Rect& r) {
    const Rect now = o.rect();
    if (now.x != r.x || now.y != r.y || now.w != r.w || now.h != r.h) o.setRect(r);
}

}  // namespace hk
