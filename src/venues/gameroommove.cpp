/*
 * Walks the player's figure across the game room and opens the panels that hold it still. Floor
 * taps, arrow keys and the tap targets' fixed points all lead to tomove, which sets target and
 * direction and starts moving; each step there schedules the next. The shared moveornot ties this
 * together: a step runs while its number still matches, a contact changes it, a panel sets it to
 * 200 and closing the panel returns it to 0. start must run first, since it finds the objects the
 * rest uses.
 */
#include "venues/gameroommove.hpp"

#include <cmath>

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "platform/space.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "venues/gameroom_rules.hpp"
#include "venues/venue_sounds.hpp"
#include "venues/venue_walker.hpp"

namespace hk {

namespace {

// Walks are refused from this value up. Panels set 200, so the extra one a later contact adds
// (201) still counts as locked.
constexpr int kLocked = 150;
constexpr int kWalkNumbers = 100;
// Must stay above half the longest step: steps of 1.0 along a straight line land within 0.5 of the
// target, so a walk cannot stride past it.
constexpr float kArrived = 0.7f;
constexpr float kWalkerHeight = 2.2f;
constexpr double kStepSeconds = 0.15;
constexpr float kTapDepth = 20;
// How far ahead an arrow-key press sends the walker; a held key keeps it going.
constexpr float kArrowStep = 3;

float floorDistance(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void Gameroommove::start() {
    Scene& scene = platform().scene();
    alldata = &findProgress(scene);
    camobj = &findObject(scene, "Main Camera");
    theman = &findObject(scene, "Cube");
    energyval = &findObject(scene, "Canvas/Pan1/Energy/Energyi");
    moneyval = &findObject(scene, "Canvas/Pan1/Energy/Moneyi");
    showEnergyAndMoney();
    pantool = &findObject(scene, "Canvas/Panel");
    pantoolbd = &findObject(scene, "Canvas/Panel/Imagebread");
    pantoolsh = &findObject(scene, "Canvas/Panel/Imageshose");
    pantoolbg = &findObject(scene, "Canvas/Panel/Imagebag");
    panfast = &findObject(scene, "Canvas/FastF");
    panload = &findObject(scene, "Canvas/Panload");
    panfan = &findObject(scene, "Canvas/Panfan");
    btnfan5 = &findObject(scene, "Canvas/Panfan/fan5");
    btnfan3 = &findObject(scene, "Canvas/Panfan/fan3");
    fantext = &firstLabel(*panfan);
    needstext = &findObject(scene, "Canvas/Panfan/Needs");
    lunchprice = &findObject(scene, "Canvas/FastF/Flunch/Flunchp");
    breadprice = &findObject(scene, "Canvas/FastF/Fbread/Fbreadp");
    pantool->setActive(false);
    panfast->setActive(false);
    panload->setActive(false);
    panfan->setActive(false);
    btnfan5->setActive(false);
    btnfan3->setActive(false);
    fantext->setText("");
    sounds = kVenueSounds;
    moveornot = 0;
    // Length of one step: with 0.15 seconds between steps, shoes raise the pace from about 3.3 to
    // 6.7 units a second.
    speed = alldata->hasshoeornot == 1 ? 1.0f : 0.5f;
    VenueWalker::followArrows(*this, [this](Arrow a) { pressArrow(a); });
}

namespace {

// The methods its buttons name.
const ButtonMethods<Gameroommove>& buttons() {
    static const ButtonMethods<Gameroommove> table = {
        {"selectwhatgame", [](Gameroommove& b, int i) { b.selectwhatgame(i); }},
        {"fastfoodeat", [](Gameroommove& b, int) { b.fastfoodeat(); }},
        {"fastbreadbuy", [](Gameroommove& b, int) { b.fastbreadbuy(); }},
        {"leaveff", [](Gameroommove& b, int) { b.leaveff(); }},
        {"toolpanclick", [](Gameroommove& b, int) { b.toolpanclick(); }},
        {"toolpanback", [](Gameroommove& b, int) { b.toolpanback(); }},
    };
    return table;
}

}  // namespace

bool Gameroommove::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg);
}

bool Gameroommove::handlesCall(std::string_view method) const {
    return buttons().count(method) > 0;
}

void Gameroommove::onTap() {
    if (moveornot >= kLocked) return;
    const Input& input = platform().input;
    tomove(screenToWorld(*camobj, platform().screen, input.touchX, input.touchY, kTapDepth));
}

// The arrows walk the way they point on the screen, whichever way the camera looks.
void Gameroommove::pressArrow(Arrow arrow) {
    if (moveornot >= kLocked) return;
    const Screen& screen = platform().screen;
    float cx = float(screen.width) / 2, cy = float(screen.height) / 2;
    float dx = arrow == Arrow::Left ? -1.0f : arrow == Arrow::Right ? 1.0f : 0.0f;
    float dy = arrow == Arrow::Down ? -1.0f : arrow == Arrow::Up ? 1.0f : 0.0f;
    // Projects the screen's centre and a point 100 pixels from it in the arrow's direction; the
    // difference, with height dropped, is that direction on the floor.
    Vec3 from = screenToWorld(*camobj, screen, cx, cy, kTapDepth);
    Vec3 to = screenToWorld(*camobj, screen, cx + dx * 100, cy + dy * 100, kTapDepth);
    Vec3 way{to.x - from.x, 0, to.z - from.z};
    float length = std::sqrt(way.x * way.x + way.z * way.z);
    if (length <= 0) return;
    tomove(theman->position() + way * (kArrowStep / length));
}

void Gameroommove::clickdoormove(int i) {
    static const Vec3 points[] = {{0, 4, -19}, {5, 4.3f, 19}, {9, 3, -13}, {-9, 3, -13},
                                  {9, 3, -3},  {-9, 3, -3},   {-9, 3, 7}};
    if (i < 1 || i > 7) return;
    tomove(points[i - 1]);
}

void Gameroommove::tomove(const Vec3& target) {
    if (moveornot >= kLocked) return;
    Vec3 at = theman->position();
    float dx = target.x - at.x, dz = target.z - at.z;
    float d = std::sqrt(dx * dx + dz * dz);
    // Degrees from the z axis: dx 1 with dz 0 gives 90. The walker turns even when the target is
    // too near to walk to.
    theman->setRotation({0, std::atan2(dx, dz) * 57.295647f, 0});
    // Also keeps d from being zero in the division below; a walk already under way keeps its
    // number and goes on.
    if (d <= kArrived) return;
    movingtarget = {target.x, kWalkerHeight, target.z};
    movingdir = {dx / d, 0, dz / d};
    // A contact also counts a walk on, so the number can pass 99 without meeting 100 exactly.
    moveornot += 1;
    if (moveornot >= kWalkNumbers) moveornot = 0;
    moving(moveornot);
}

void Gameroommove::moving(int movei) {
    // A step left over from an older walk ends here: if walk 4 has a step waiting and a tap starts
    // walk 5, step 4 finds 5 and stops.
    if (movei != moveornot) return;
    Vec3 from = theman->position();
    theman->setPosition(from + movingdir * speed);
    auto touched = touching(platform().scene(), *theman);
    if (!touched.empty()) {
        // The walker is solid: it stays out of what it bumped into, which then decides.
        theman->setPosition(from);
        // Putting the walker back comes first, because a handler may place it itself, as tablefun
        // does with a seat.
        for (SceneObject* other : touched) walkerContact(*other);
        // Gameroomman adds one for each contact, so a bump ends the walk and no further step is
        // scheduled.
        if (movei != moveornot) return;
    }
    if (floorDistance(theman->position(), movingtarget) > kArrived)
        platform().scheduler.after(kStepSeconds, &object(), [this, movei] { moving(movei); });
}

void Gameroommove::walkerContact(SceneObject& other) {
    std::vector<Behaviour*> targets;
    for (auto& b : theman->behaviours()) targets.push_back(b.get());
    for (Behaviour* b : targets) b->onContact(other);
}

void Gameroommove::tablefun(int i) {
    static const Vec3 seats[] = {
        {5, 2.3f, -13}, {-5, 2.3f, -13}, {5, 2.3f, -3}, {-5, 2.3f, -3}, {-5, 2.3f, 7}};
    if (i < 1 || i > 5) return;
    // Overwrites the walk number: waiting steps no longer match and tomove refuses new targets.
    moveornot = kPanelLock;
    theman->setPosition(seats[i - 1]);
    gametable = i;
    panfan->setActive(true);
    needstext->setText(tableNeeds(i));
    btnfan3->setActive(i == 2 || i == 3);
    btnfan5->setActive(i == 4 || i == 5);
}

// Button -1 closes the panel; the others go through money, then energy, then the table's own need,
// and the first check to fail picks the message. gametable, set by tablefun, decides which table
// the button belongs to.
void Gameroommove::selectwhatgame(int i) {
    if (i == -1) {
        moveornot = 0;
        fantext->setText("");
        panfan->setActive(false);
        return;
    }
    if (alldata->money <= 0) {
        showMessage("有乜嘢會令你心花怒放? ... 你冇!");
        return;
    }
    if (alldata->enery <= 0) {
        showMessage("個肚嘰哩咕嚕。");
        return;
    }
    auto choice = tableChoice(gametable, i);
    if (!choice) return;
    if (alldata->money < choice->moneyneeded) {
        showMessage(choice->shortmessage);
        return;
    }
    alldata->gamemodei = choice->mode;
    panload->setActive(true);
    platform().scenes->load("1");
}

// Prices are fixed while the counter is open: with 10000 in money they are 280 and 230, and the
// bread stays at 230 after the meal is paid.
void Gameroommove::fastfoodfun() {
    moveornot = kPanelLock;
    fastfoodcost = fastFoodPrice(alldata->money);
    fastbreadcost = fastBreadPrice(alldata->money);
    panfast->setActive(true);
    lunchprice->setText(std::to_string(fastfoodcost));
    breadprice->setText(std::to_string(fastbreadcost));
}

void Gameroommove::fastfoodeat() {
    // Energy 8 is full, so a full player is refused before paying; money equal to the price is
    // enough and leaves 0.
    if (alldata->money < fastfoodcost || alldata->enery >= 8) {
        play(kSoundError);
        return;
    }
    play(kSoundCash);
    alldata->money -= fastfoodcost;
    alldata->enery = 8;
    showEnergyAndMoney();
}

void Gameroommove::fastbreadbuy() {
    if (alldata->money < fastbreadcost || alldata->hasbreadornot == 1) {
        play(kSoundError);
        return;
    }
    play(kSoundCash);
    alldata->hasbreadornot = 1;
    alldata->money -= fastbreadcost;
    showEnergyAndMoney();
}

void Gameroommove::leaveff() {
    panfast->setActive(false);
    // Sets the walker down five units in z short of the counter's walk point before walks are
    // allowed again.
    theman->setPosition({5, 2.3f, 14});
    moveornot = 0;
}

void Gameroommove::toolpanclick() {
    moveornot = kPanelLock;
    pantool->setActive(true);
    pantoolbd->setActive(alldata->hasbreadornot == 1);
    pantoolsh->setActive(alldata->hasshoeornot == 1);
    pantoolbg->setActive(alldata->hasbagornot == 1);
    auto labels = textLabels(*pantool);
    for (size_t k = 0; k < 6 && k < labels.size(); ++k)
        labels[k]->setText(std::to_string(alldata->alltools[k][2]));
}

void Gameroommove::toolpanback() {
    pantool->setActive(false);
    moveornot = 0;
}

void Gameroommove::play(int sound) { platform().audio.playOneShot(sounds[size_t(sound)]); }

void Gameroommove::showMessage(const std::string& text) {
    fantext->setText(text);
    play(kSoundError);
}

// The labels do not follow the progress by themselves, so a change of money or energy must be
// followed by this call.
void Gameroommove::showEnergyAndMoney() {
    energyval->setText(std::to_string(alldata->enery));
    moneyval->setText(std::to_string(alldata->money));
}

}  // namespace hk
