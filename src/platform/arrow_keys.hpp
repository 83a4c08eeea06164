#pragma once

#include <array>
#include <functional>

namespace hk {

class Input;
class Scheduler;
class SceneObject;

enum class Arrow { Up, Down, Left, Right };

// The four arrow keys read as presses from the keys held, for a scene whose controller takes
// them as its direction buttons: a key presses once when it goes down and, kept down, again
// every `kRepeatSeconds` after `kDelaySeconds`, as a keyboard repeats. A key already down when
// the reading starts (held over a scene change) presses only after it has been let go.
class ArrowKeys {
  public:
    static constexpr double kDelaySeconds = 0.4;
    static constexpr double kRepeatSeconds = 0.2;

    // This frame's presses at clock time `now`, in the order Up, Down, Left, Right.
    void poll(const Input& input, double now, const std::function<void(Arrow)>& press);

  private:
    enum class Key { Up, Down, WaitingForRelease };
    std::array<Key, 4> state_{};
    std::array<double, 4> nextPress_{};
    bool started_ = false;
};

// Reads the arrow keys every frame for as long as `owner` lives and hands each press on.
void followArrowKeys(Scheduler& scheduler, const Input& input, const SceneObject& owner,
                     std::function<void(Arrow)> press);
// The same, each press tapping the direction button "Up", "Down", "Left" or "Right" under
// `buttons` while that button is shown: the keys do what the on-screen buttons do.
void followArrowButtons(Scheduler& scheduler, const Input& input, const SceneObject& owner,
                        const SceneObject& buttons);

}  // namespace hk
