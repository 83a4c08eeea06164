#pragma once

#include <vector>

#include "platform/runtime.hpp"

namespace hk::app {

// The keys of the on-screen controls in any scene: Tab moves a focus over the shown buttons
// of the panel on top (of the whole screen when no panel with buttons is open), Enter presses
// the focused one, and Esc presses the way out of the panel on top.
class ScreenKeys {
  public:
    explicit ScreenKeys(Runtime& runtime) : runtime_(runtime) {}

    // The shown buttons the focus walks over, in reading order (rows from the top, each from
    // the left).
    std::vector<SceneObject*> focusable() const;
    // Moves the focus one button on (`step` 1) or back (-1), round the end.
    void moveFocus(int step);
    // The focused button while it is still shown; nullptr otherwise.
    SceneObject* focused() const;
    // Presses the focused button; false when there is none.
    bool pressFocused();
    void clearFocus() { focus_ = nullptr; }

    // Presses the close, cancel, leave or back button of the topmost shown panel that has one;
    // false when no panel is open.
    bool closeTopmostPanel();

  private:
    Runtime& runtime_;
    SceneObject* focus_ = nullptr;
};

}  // namespace hk::app
