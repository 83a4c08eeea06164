/*
 * Moves the player between the restaurant's door and its far end, and sells meals and coupons from
 * two panels. funup and fundown share upclicki, the depth from 0 at the door to 9, and read the
 * view's yaw to decide which way a press goes. The tap targets open the panels through foodmenu
 * and hiddenmenu, funleave closes either, and purchases write to the shared progress.
 */
#include "venues/nicefooddoor.hpp"

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "town/day_number.hpp"
#include "venues/venue_sounds.hpp"

namespace hk {

namespace {

constexpr int kDeepest = 9;
constexpr int kDrawGranted = -10;

const std::string kFreeMeal = "唔夠錢唔緊要，我哋派飯俾有需要嘅人，呢餐請你食!";
const std::string kSeeTheOfficial = "\n你身無分文，快啲去政府大樓，搵派錢嘅官員啦!";

}  // namespace

void Nicefooddoor::start() {
    Scene& scene = platform().scene();
    alldata = &findProgress(scene);
    cam = &findObject(scene, "Main Camera");
    pan1 = &findObject(scene, "Canvas/P1");
    pan2 = &findObject(scene, "Canvas/P2");
    pan3 = &findObject(scene, "Canvas/P3");
    menutalk = &findObject(scene, "Canvas/P2/Talking");
    coupontalk = &findObject(scene, "Canvas/P3/Talking");
    energyval = &findObject(scene, "Canvas/Pan1/Energy/Energyi");
    moneyval = &findObject(scene, "Canvas/Pan1/Energy/Moneyi");
    showEnergyAndMoney();
    pan2->setActive(false);
    pan3->setActive(false);
    sounds = kVenueSounds;
    view = VenueWalker(*cam);
    VenueWalker::followArrows(*this, *pan1);
}

void Nicefooddoor::onTap() {
    if (platform().input.pointerOverControl) return;
    leave();
}

namespace {

// The methods its buttons name.
const ButtonMethods<Nicefooddoor>& buttons() {
    static const ButtonMethods<Nicefooddoor> table = {
        {"funup", [](Nicefooddoor& b, int) { b.funup(); }},
        {"fundown", [](Nicefooddoor& b, int) { b.fundown(); }},
        {"funleft", [](Nicefooddoor& b, int) { b.funleft(); }},
        {"funright", [](Nicefooddoor& b, int) { b.funright(); }},
        {"funleave", [](Nicefooddoor& b, int) { b.funleave(); }},
        {"nicefoodeat", [](Nicefooddoor& b, int) { b.nicefoodeat(); }},
        {"buycoupon", [](Nicefooddoor& b, int) { b.buycoupon(); }},
    };
    return table;
}

}  // namespace

bool Nicefooddoor::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg);
}

bool Nicefooddoor::handlesCall(std::string_view method) const {
    return buttons().count(method) > 0;
}

void Nicefooddoor::leave() {
    alldata->locationi = 3;
    platform().scenes->load("Walking");
}

// Exactly 90 or 270, a sideways look, counts as facing in.
bool Nicefooddoor::facingOut() const {
    float yaw = view.yaw();
    return yaw > 90 && yaw < 270;
}

// The sign follows the depth, not the view: 1 goes further in, -1 back towards the door, and
// upclicki must change with it.
void Nicefooddoor::step(int dz) { view.step({0, 0, float(dz)}); }

void Nicefooddoor::funright() { view.turn(float(angle)); }

void Nicefooddoor::funleft() { view.turn(float(-angle)); }

// Forward means towards the door when facing out: from depth 2 two presses reach 0 and a third
// leaves. Facing in, presses stop having effect at depth 9.
void Nicefooddoor::funup() {
    if (facingOut()) {
        if (upclicki == 0) {
            leave();
        } else {
            upclicki -= 1;
            step(-1);
        }
    } else if (upclicki < kDeepest) {
        upclicki += 1;
        step(1);
    }
}

// The mirror of funup: facing in, a step back at depth 0 leaves.
void Nicefooddoor::fundown() {
    if (facingOut()) {
        if (upclicki < kDeepest) {
            upclicki += 1;
            step(1);
        }
    } else if (upclicki == 0) {
        leave();
    } else {
        upclicki -= 1;
        step(-1);
    }
}

void Nicefooddoor::foodmenu() {
    pan1->setActive(false);
    pan2->setActive(true);
    menutalk->setText("");
}

void Nicefooddoor::hiddenmenu() {
    pan1->setActive(false);
    pan3->setActive(true);
    coupontalk->setText("呢度除左可以食飯, 仲有飯票賣㗎。");
    play(kSoundCorrect);
}

void Nicefooddoor::funleave() {
    pan2->setActive(false);
    pan3->setActive(false);
    pan1->setActive(true);
}

void Nicefooddoor::nicefoodeat() {
    // Checked before hunger, so a player who cannot pay is fed free and keeps what money is left,
    // even with energy already at 8.
    if (alldata->money < kMealPrice) {
        play(kSoundCorrect);
        alldata->enery = 8;
        showEnergyAndMoney();
        menutalk->setText(kFreeMeal);
        if (alldata->money > 0) return;
        // Broke: the quiz in the introduction building pays out.
        play(kSoundCorrect);
        // Intro::funtable reads this flag and offers the quiz in place of the instructions.
        alldata->canget1400ornot = 1;
        menutalk->setText(kFreeMeal + kSeeTheOfficial);
        return;
    }
    if (alldata->enery < 8) {
        play(kSoundCash);
        alldata->enery = 8;
        alldata->money -= kMealPrice;
        showEnergyAndMoney();
        menutalk->setText("多謝幫襯。");
        return;
    }
    play(kSoundError);
    menutalk->setText("你而家唔餓。");
}

void Nicefooddoor::buycoupon() {
    if (alldata->money < kCouponPrice) return;
    play(kSoundCorrect);
    alldata->money -= kCouponPrice;
    showEnergyAndMoney();
    std::optional<int> today = dayNumber(platform().device.today());
    if (!today) return;
    // Each coupon is paid for, but one draw is granted per day number. The comparison also holds
    // if the device's date goes back: with 120 stored and 119 today, no new draw is given.
    if (alldata->lasttimedrawdate >= *today) {
        coupontalk->setText("你真係好心人!!");
        return;
    }
    alldata->luckdrawi = kDrawGranted;
    alldata->lasttimedrawdate = *today;
    coupontalk->setText("你真係好心人，祝你今日行好運!");
    // Saves after the money, the draw and the day are all set, so the saved state has them
    // together.
    alldata->savePoint();
}

void Nicefooddoor::play(int sound) { platform().audio.playOneShot(sounds[size_t(sound)]); }

void Nicefooddoor::showEnergyAndMoney() {
    energyval->setText(std::to_string(alldata->enery));
    moneyval->setText(std::to_string(alldata->money));
}

}  // namespace hk
