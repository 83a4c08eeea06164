/*
 * Finds the buttons the keyboard can reach, puts them in order and presses them through the
 * runtime. Each request walks the scene anew, because panels and buttons come and go between key
 * presses. The remembered focus is therefore just compared with the fresh list and handed out when
 * it is found there, so a button that has gone is not touched.
 */
#include "app/screen_keys.hpp"

#include <algorithm>
#include <cmath>

namespace hk::app {

namespace {

bool isShownButton(const SceneObject& o) {
    return o.onScreen && o.activeInHierarchy() && o.interactable && o.onClick;
}

// The buttons a scene names as the way out of their panel.
bool isWayOut(const SceneObject& o) {
    static const char* const names[] = {"Close", "Cancel", "Leave", "Back"};
    return isShownButton(o) && std::any_of(std::begin(names), std::end(names),
                                           [&](const char* n) { return o.name() == n; });
}

// Shown panels, in drawing order (a later one lies on top).
void collectPanels(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.active()) return;
    if (o.onScreen && o.shape == "panel") out.push_back(&o);
    for (const auto& child : o.children()) collectPanels(*child, out);
}

// A hidden object ends the walk for its whole subtree.
void collectButtons(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.active()) return;
    if (isShownButton(o)) out.push_back(&o);
    for (const auto& child : o.children()) collectButtons(*child, out);
}

std::vector<SceneObject*> shownPanels(Scene& scene) {
    std::vector<SceneObject*> panels;
    collectPanels(scene.root(), panels);
    return panels;
}

}  // namespace

std::vector<SceneObject*> ScreenKeys::focusable() const {
    Scene& scene = runtime_.scene();
    std::vector<SceneObject*> buttons;
    std::vector<SceneObject*> panels = shownPanels(scene);
    // Goes from the top panel down to the first one that yields a button. A nested panel is
    // collected after the one around it, so it is tried first.
    for (auto it = panels.rbegin(); it != panels.rend() && buttons.empty(); ++it)
        collectButtons(**it, buttons);
    if (buttons.empty()) collectButtons(scene.root(), buttons);
    // Rows of the canvas from the top (its y grows upwards), then from the left.
    auto row = [](const SceneObject* o) {
        // Centres are rounded into bands of 40 units, so slightly uneven buttons share a row:
        // heights 410 and 390 both give -10, while 370 gives -9 and comes after them. Fixed bands
        // also keep the order consistent, which the sort needs.
        const Rect r = o->screenRect();
        return -std::lround((r.y + r.h / 2) / 40);
    };
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const SceneObject* a, const SceneObject* b) {
                         if (row(a) != row(b)) return row(a) < row(b);
                         return a->screenRect().x < b->screenRect().x;
                     });
    return buttons;
}

void ScreenKeys::moveFocus(int step) {
    std::vector<SceneObject*> buttons = focusable();
    if (buttons.empty()) {
        focus_ = nullptr;
        return;
    }
    auto it = std::find(buttons.begin(), buttons.end(), focus_);
    // With no focus, or one no longer shown, going forward starts at the first button and going
    // back at the last.
    if (it == buttons.end()) {
        focus_ = step > 0 ? buttons.front() : buttons.back();
        return;
    }
    long n = long(buttons.size());
    // Adding n keeps the remainder from going negative: from the first of 5 buttons, step -1 gives
    // (0 - 1 + 5) % 5 = 4, the last.
    long at = ((it - buttons.begin()) + step % n + n) % n;
    focus_ = buttons[size_t(at)];
}

SceneObject* ScreenKeys::focused() const {
    // Asked on every frame: without a focus there is nothing to look for.
    if (!focus_) return nullptr;
    std::vector<SceneObject*> buttons = focusable();
    return std::find(buttons.begin(), buttons.end(), focus_) != buttons.end() ? focus_ : nullptr;
}

bool ScreenKeys::pressFocused() {
    SceneObject* button = focused();
    return button && runtime_.tap(button);
}

bool ScreenKeys::closeTopmostPanel() {
    std::vector<SceneObject*> panels = shownPanels(runtime_.scene());
    // Looks at a panel's direct children alone. A panel without a way out is passed over, so one
    // beneath it may be closed instead.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        for (const auto& child : (*it)->children())
            if (isWayOut(*child)) return runtime_.tap(child.get());
    return false;
}

}  // namespace hk::app
