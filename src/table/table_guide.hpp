#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"
#include "table/seat_actions.hpp"

namespace hk {

class AllCsrd;
class SceneObject;

// What the table shows a player beside the game itself, so that it reads at a glance: whose
// turn it is (the seat's wind marker lit, its edge of the table drawn), a call-out at a computer
// seat for each thing it does, a log of the hand's last actions, the waits of the human's
// declared hand with their unseen tiles, the discard hints when the player wants them, the
// minimum fan as a number, and the ready markers made small once seen. It reads
// the table once a frame and changes only its own objects and the size of the ready bubbles; it
// never moves a hand on, so a game plays the same with or without it.
class TableGuide : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "TableGuide";
    std::string_view typeName() const override { return kTypeName; }

    void start() override;
    // Its buttons: "Btnactionlog" shows or hides the action log, "Btnhints" turns the discard
    // hints on or off (the player's setting, saved).
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;
    void toggleActionLog();
    void toggleHints();
    // Brings what it shows up to date with the table; runs every frame.
    void update();

    // The log's lines, oldest first (at most kLogLines).
    static constexpr size_t kLogLines = 8;
    const std::deque<std::string>& log() const { return log_; }
    // How long a call-out stays at its seat.
    static constexpr double kCalloutSeconds = 1.2;

  private:
    bool handInPlay() const;
    void followActions();
    void showCallout(Seat seat, const std::string& text);
    void hideCallouts();
    void addLog(const std::string& line);
    void showLog();
    void markTurn();
    void showWaits();
    void showHints();
    void showMinimum();
    void shrinkReadyMarkers();

    AllCsrd* table_ = nullptr;
    SceneObject* waits_ = nullptr;      // "Canvas/Waits"
    SceneObject* hints_ = nullptr;      // "Canvas/Hints"
    SceneObject* minimum_ = nullptr;    // "Gametypefan", the minimum fan beside the rules card
    SceneObject* logPanel_ = nullptr;   // "Canvas/Actionlog"
    SceneObject* turnLight_ = nullptr;  // "Turnlight", under the active seat's wind marker
    SceneObject* turnEdge_ = nullptr;   // "Turnedge", along the active seat's edge
    std::array<SceneObject*, 5> callouts_{};  // "Canvas/Callout2".."Callout4" by seat
    std::array<double, 5> calloutAt_{};       // when each call-out came up
    bool following_ = false;
    std::array<SeatSnapshot, 5> seen_{};
    std::deque<std::string> log_;
    bool logChanged_ = false;
    int markedSeat_ = -1;
    std::vector<int> hintedHand_;  // the hand the hints shown were worked out for
    size_t hintedView_ = 0;        // and the tiles in view then
    // When each seat's ready bubble came up (-1: it is not up), and its size before it shrank.
    std::array<double, 4> readyShownAt_{-1, -1, -1, -1};
    std::array<Vec3, 4> fullSize_{};
};

}  // namespace hk
