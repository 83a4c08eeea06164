#pragma once

#include <map>
#include <optional>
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
    const std::vector<ButtonCall>& buttons() const { return buttons_; }
    // A key went down, by its SDL name ("Left", "Return", "E", "F2", ","). True when it acted.
    bool press(const std::string& key);
    // The piece chosen with the keyboard while the human may discard; nullptr otherwise.
    const SceneObject* chosenPiece();

    // A click on a tile of the human's hand when a second click discards: the first click
    // raises (chooses) the tile and returns true; a click on the tile already raised by the
    // player returns false, so that the tap goes on to discard it. The tile chosen by itself
    // at the start of a turn counts as not raised.
    bool raiseOrDiscard(const SceneObject* piece);

    bool helpShown() const { return help_; }
    void toggleHelp() { help_ = !help_; }
    void hideHelp() { help_ = false; }
    // Keys that press table buttons, each with the operations it may press, in order of
    // preference.
    static const std::map<std::string, std::vector<std::string_view>, std::less<>>& buttonKeys();

  private:
    AllCsrd* table();
    bool tapFirstShown(const std::vector<std::string_view>& calls);
    void followTurn();

    Runtime& runtime_;
    std::vector<ButtonCall> buttons_;
    int chosen_ = 0;
    bool chosenByPlayer_ = false;  // by a key or a click, not by the start of the turn
    bool wasHumanTurn_ = false;
    bool help_ = false;
    // The table of the scene loaded as `tableSerial_` (nullptr: it has none), looked up once
    // per scene rather than on every frame.
    AllCsrd* table_ = nullptr;
    std::optional<uint64_t> tableSerial_;
};

}  // namespace hk::app
