#pragma once

// Seat 1 played by one of the computer policies instead of the autopilot, through the same taps
// and buttons a person uses, so that the arena can seat any policy anywhere:
// - keepScore and suitCollecting play as a computer seat of that policy does: every ready hand
//   declared at once (the option with the most unseen tiles), wins taken when the computers'
//   pre-count reaches the minimum, claims and own kongs by the computers' claim rules, discards
//   by their policy;
// - strong decides every prompt from seat 1's view, as a strong computer seat does.

#include <functional>
#include <vector>

#include "platform/scene.hpp"
#include "table/allcsrd.hpp"
#include "table/rules/seat_policy.hpp"

namespace hk::sim {

class PolicyPilot {
  public:
    using Press = std::function<bool(SceneObject*)>;

    PolicyPilot(Scene& scene, AllCsrd& table, SeatPolicy policy, Press press);

    // Answers what the table asks of seat 1 now (not the dice and items); false when nothing
    // could be pressed.
    bool answer();

  private:
    static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
    bool press(SceneObject* o) { return shown(o) && press_(o); }
    SceneObject* shownOption(int index) const;

    bool answerWin();
    bool answerReady();
    bool answerClaim();
    bool answerOwnKong();
    bool discard();
    bool takesWin();

    AllCsrd& table_;
    SeatPolicy policy_;
    Press press_;
    SceneObject *eat_ = nullptr, *pass_ = nullptr, *listen_ = nullptr, *canvas_ = nullptr,
                *kong_ = nullptr, *pong_ = nullptr, *ownKong_ = nullptr, *addedKong_ = nullptr;
    std::vector<SceneObject*> chows_;  // UP1..UP3: the chow from two below, one below, the face
    bool declaring_ = false;           // Listen pressed: an option button comes next
    int option_ = -1;
};

}  // namespace hk::sim
