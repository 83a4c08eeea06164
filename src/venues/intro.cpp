/*
 * Lets the player look round the building, leave by the door, and open the desk, which shows
 * instructions or a quiz according to canget1400ornot. Introbox passes desk taps to tappedOn, and
 * so to funtable, which draws a question and shuffles its answers; btnclick judges the pressed
 * button through that shuffle and pays. qnindex is -1 unless a question is open, and funleave
 * keeps the panel up while one is.
 */
#include "venues/intro.hpp"

#include <stdexcept>
#include <vector>

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "venues/venue_sounds.hpp"

namespace hk {

namespace {

constexpr int kHighestTilt = 7;
// Letters go with the button, not the answer, so the shuffled answers still read A to D.
const std::array<std::string, 4> kAnswerLetters{"A. ", "B. ", "C. ", "D. "};

// The object itself or one of its parts (the desk's name plate is the desk).
bool ison(const SceneObject& target, const SceneObject& holder) {
    for (const SceneObject* o = &target; o; o = o->parent())
        if (o == &holder) return true;
    return false;
}

}  // namespace

void Intro::start() {
    Scene& scene = platform().scene();
    alldata = &findProgress(scene);
    cam = &findObject(scene, "Main Camera");
    pan1 = &findObject(scene, "Canvas/P1");
    pan2 = &findObject(scene, "Canvas/P2");
    panqn = &findObject(scene, "Canvas/P2/Qnpanel");
    panintro = &findObject(scene, "Canvas/P2/Intropanel");
    maintext = &findObject(scene, "Canvas/P2/Texttalking");
    qntext[0] = &findObject(scene, "Canvas/P2/Qnpanel/Textqn");
    for (size_t j = 1; j < qntext.size(); ++j)
        qntext[j] = &findObject(scene, "Canvas/P2/Qnpanel/Button" + std::to_string(j) + "/Text");
    box = &findObject(scene, "Desk");
    testbox = &findObject(scene, "Testbox");
    panqn->setActive(false);
    pan2->setActive(false);
    ansindex = {0, 0, 0, 0};
    questions = quizQuestions();
    qnindex = -1;
    sounds = kVenueSounds;
    view = VenueWalker(*cam);
    VenueWalker::followArrows(*this, *pan1);
}

void Intro::onTap() {
    if (platform().input.pointerOverControl) return;
    leave();
}

void Intro::tappedOn(SceneObject& target) {
    if (platform().input.pointerOverControl) return;
    if (ison(target, *box))
        funtable();
    else if (&target == testbox)
        platform().device.log("clicked!!!");
}

namespace {

// The methods its buttons name.
const ButtonMethods<Intro>& buttons() {
    static const ButtonMethods<Intro> table = {
        {"funup", [](Intro& b, int) { b.funup(); }},
        {"fundown", [](Intro& b, int) { b.fundown(); }},
        {"funleft", [](Intro& b, int) { b.funleft(); }},
        {"funright", [](Intro& b, int) { b.funright(); }},
        {"btnclick", [](Intro& b, int i) { b.btnclick(i); }},
        {"funleave", [](Intro& b, int) { b.funleave(); }},
    };
    return table;
}

}  // namespace

bool Intro::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg);
}

bool Intro::handlesCall(std::string_view method) const { return buttons().count(method) > 0; }

void Intro::leave() {
    alldata->locationi = 2;
    platform().scenes->load("Walking");
}

void Intro::funup() {
    // Seven steps of angle 10 allow 70 up from level; fundown allows the same down, and a negative
    // tilt looks up.
    if (upclicki >= kHighestTilt) return;
    upclicki += 1;
    view.tilt(float(-angle));
}

void Intro::fundown() {
    if (upclicki <= -kHighestTilt) return;
    upclicki -= 1;
    view.tilt(float(angle));
}

void Intro::funright() { view.turn(float(angle)); }

void Intro::funleft() { view.turn(float(-angle)); }

void Intro::funtable() {
    pan1->setActive(false);
    pan2->setActive(true);
    if (alldata->canget1400ornot != 1) {
        panintro->setActive(true);
        panqn->setActive(false);
        maintext->setText("玩法說明:");
        return;
    }
    play(kSoundCorrect);
    panintro->setActive(false);
    panqn->setActive(true);
    maintext->setText("答啱以下問題有獎金!");
    Random& random = platform().device.random();
    // The upper bound is left out, as the slot draw below relies on, so this gives 0 to 3.
    qnindex = random.range(0, 4);
    std::vector<int> slots{1, 2, 3, 4};
    // Draws each slot once by removing it when picked. Picks 2, 0, 1, 0 give ansindex 3, 1, 4, 2,
    // so button B then holds slot 1, the right answer.
    for (int& entry : ansindex) {
        int pick = random.range(0, int(slots.size()));
        entry = slots[size_t(pick)];
        slots.erase(slots.begin() + pick);
    }
    const auto& row = questions[size_t(qnindex)];
    qntext[0]->setText(row[0]);
    // A row holds the question, then answer and reply in pairs: slot 3 has its answer in column 5
    // and its reply in column 6.
    for (size_t j = 0; j < ansindex.size(); ++j)
        qntext[j + 1]->setText(kAnswerLetters[j] + row[size_t(2 * ansindex[j] - 1)]);
}

void Intro::btnclick(int ans) {
    if (qnindex == -1 || ans < 0 || ans >= int(ansindex.size())) return;
    int slot = ansindex[size_t(ans)];
    maintext->setText(questions[size_t(qnindex)][size_t(2 * slot)]);
    // A wrong answer leaves the question open, so the player may try again.
    if (slot != 1) {
        play(kSoundError);
        return;
    }
    play(kSoundCash);
    // Clearing the flag with the payment makes the reward a single one until the restaurant grants
    // it again; resetting qnindex stops further presses from paying and lets funleave close the
    // panel.
    alldata->canget1400ornot = 0;
    alldata->money += kReward;
    qnindex = -1;
}

void Intro::funleave() {
    if (qnindex != -1) {
        maintext->setText("???");
        return;
    }
    panqn->setActive(false);
    panintro->setActive(true);
    pan2->setActive(false);
    pan1->setActive(true);
}

void Intro::play(int sound) { platform().audio.playOneShot(sounds[size_t(sound)]); }

void Introbox::onTap() { findBehaviour<Intro>(platform().scene(), "Door").tappedOn(object()); }

}  // namespace hk
