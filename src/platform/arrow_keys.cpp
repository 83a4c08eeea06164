/*
 * Turns the held state of four keys into separate presses by a small state machine for each key.
 * followArrowKeys shares one ArrowKeys with a per-frame callback bound to the owner, and
 * followArrowButtons feeds its presses to child buttons found by name. The scheduler, input and
 * buttons are captured by reference, so they must outlive that callback.
 */
#include "platform/arrow_keys.hpp"

#include <memory>
#include <string>

#include "platform/input.hpp"
#include "platform/scene_object.hpp"
#include "platform/scheduler.hpp"

namespace hk {

namespace {

// The keys, and the direction buttons they press, in the order of `Arrow`.
const std::array<std::string, 4> kKeyNames{"Up", "Down", "Left", "Right"};

}  // namespace

void ArrowKeys::poll(const Input& input, double now, const std::function<void(Arrow)>& press) {
    for (size_t k = 0; k < kKeyNames.size(); ++k) {
        bool held = input.keyHeld(kKeyNames[k]);
        Key& key = state_[k];
        if (!held) {
            key = Key::Up;
            continue;
        }
        // Applies on the first poll alone: a key held then stays mute until a poll finds it up.
        if (!started_) key = Key::WaitingForRelease;
        if (key == Key::WaitingForRelease) continue;
        if (key == Key::Up) {
            key = Key::Down;
            nextPress_[k] = now + kDelaySeconds;
            press(Arrow(k));
        } else if (now >= nextPress_[k]) {
            // Counted from this frame's time, so a late frame gives one press and no burst. Held
            // from 1.0, a key repeats at the first poll from 1.4 on.
            nextPress_[k] = now + kRepeatSeconds;
            press(Arrow(k));
        }
    }
    started_ = true;
}

void followArrowKeys(Scheduler& scheduler, const Input& input, const SceneObject& owner,
                     std::function<void(Arrow)> press) {
    auto keys = std::make_shared<ArrowKeys>();
    // Keys held as the reading starts are not pressed by it.
    keys->poll(input, scheduler.now(), [](Arrow) {});
    scheduler.everyFrame(&owner, [&scheduler, &input, keys, press = std::move(press)] {
        keys->poll(input, scheduler.now(), press);
    });
}

void followArrowButtons(Scheduler& scheduler, const Input& input, const SceneObject& owner,
                        const SceneObject& buttons) {
    followArrowKeys(scheduler, input, owner, [&buttons](Arrow a) {
        const SceneObject* button = buttons.child(kKeyNames[size_t(a)]);
        if (!button || !button->activeInHierarchy() || !button->interactable || !button->onClick)
            return;
        auto click = button->onClick;  // the click may end the scene
        click();
    });
}

}  // namespace hk
