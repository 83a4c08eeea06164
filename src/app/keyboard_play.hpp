#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/button_calls.hpp"
#include "platform/runtime.hpp"

namespace hk {
class AllCsrd;
}

namespace hk::app {

// Plays the table from the keyboard: keys choose and discard a tile of the human's hand, and
// press the shown table buttons (a key taps the first shown button of its operations, exactly
// as a click on it would).
class KeyboardPlay {
  public:
    explicit KeyboardPlay(Runtime& runtime) : runtime_(runtime) {}

    // The buttons of the scene just loaded.
    void setButtons(std::vector<ButtonCall> buttons) { buttons_ = std::move(buttons); }
    // A key went down, by its SDL name ("Left", "Return", "E", "F2", ","). True when it acted.
    bool press(const std::string& key);
    // The piece chosen with the keyboard while the human may discard; nullptr otherwise.
    const SceneObject* chosenPiece();

    bool helpShown() const { return help_; }
    void toggleHelp() { help_ = !help_; }
    // The lines of the help overlay.
    static const std::vector<std::string>& helpLines();

  private:
    AllCsrd* table() const;
    bool tapFirstShown(const std::vector<std::string_view>& calls);
    void followTurn();

    Runtime& runtime_;
    std::vector<ButtonCall> buttons_;
    int chosen_ = 0;
    bool wasHumanTurn_ = false;
    bool help_ = false;
};

}  // namespace hk::app
