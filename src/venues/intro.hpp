#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/behaviour.hpp"
#include "venues/quiz_questions.hpp"
#include "venues/venue_walker.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// The introduction building "Gov", on its "Door": looking about, the desk with the instructions
// or, for a player who has earned it, the quiz that pays a reward; the door leads out.
class Intro : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Intro";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    // A tap on the door leaves.
    void onTap() override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;
    // A tap on the desk (or a part of it) or on the small test target, reported by their relays.
    void tappedOn(SceneObject& target);

    void funup();
    void fundown();
    void funleft();
    void funright();
    void funtable();
    void btnclick(int ans);
    void funleave();
    void leave();

    SceneObject* cam = nullptr;
    int angle = 10;
    // Steps the view is tilted up (positive) or down (negative), -7..7.
    int upclicki = 0;
    SceneObject* pan1 = nullptr;
    SceneObject* pan2 = nullptr;
    SceneObject* panqn = nullptr;
    SceneObject* panintro = nullptr;
    SceneObject* maintext = nullptr;
    std::array<SceneObject*, 5> qntext{};
    QuizTable questions;
    int qnindex = -1;
    // For answer button j, the answer slot (1..4) it shows.
    std::array<int, 4> ansindex{};
    SceneObject* box = nullptr;
    SceneObject* testbox = nullptr;
    Allgamedatanodestory* alldata = nullptr;
    std::array<std::string, 3> sounds;

    // What a right answer pays: the sum the replies announce and the reward flag is named for.
    static constexpr int kReward = 1400;

  private:
    VenueWalker view;

    void play(int sound);
};

// On the desk, its parts and the test target: hands their taps to the building's `Intro`.
class Introbox : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Introbox";
    std::string_view typeName() const override { return kTypeName; }
    void onTap() override;
};

}  // namespace hk
