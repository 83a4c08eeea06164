// The fortune-stick draw at the fortune box: a granted draw makes a shake detector, a shake
// spins the stick cylinder for 3 s, and the stick drawn stays on show for the coupon's day.

#include <memory>
#include <optional>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "town/day_number.hpp"
#include "town/move_script.hpp"
#include "town/shakedraw.hpp"

namespace hk {

namespace {

constexpr int kNoDraw = -1;
constexpr int kDrawGranted = -10;
// Row 292 of the table is never drawn.
constexpr int kDrawnRows = 292;
constexpr int kCorr = 1;

const char* const kAskCaption = "奇門八卦占卜神秘物體?";
const char* const kShakeCaption = "奇門八卦占卜神秘物體?\n搖一搖，抽支籤";
const char* const kTodayCaption = "是日運程:";
const char* const kDrawnCaption = "抽到 :";
const char* const kBonusCaption = "抽到 :)";

}  // namespace

// A stick drawn on an earlier day than the coupon's gives way to "no draw".
void MoveScript::expiryCheck() {
    const std::optional<int> today = dayNumber(platform().device.today());
    if (today && gamedatas->lasttimedrawdate < *today && gamedatas->luckdrawi >= 0)
        gamedatas->luckdrawi = kNoDraw;
}

void MoveScript::drawpanclciked() {
    if (readytodraw != 1) return;
    expiryCheck();
    pansharp->setActive(true);
    waypanel->setActive(false);
    const int state = gamedatas->luckdrawi;
    if (state == kNoDraw) {
        sharptext->setText(kAskCaption);
    } else if (state == kDrawGranted) {
        sharptext->setText(kShakeCaption);
        // The grant is used up here, whether or not a shake follows.
        SceneObject* detector =
            platform().scene().instantiate(*shaketemplate, pansharp, "thedrawobj");
        detector->setActive(true);
        detector->addBehaviour(std::make_unique<shakedraw>())->start();
        gamedatas->luckdrawi = kNoDraw;
    } else if (state >= 0 && state < static_cast<int>(allsharp.size())) {
        sharptext->setText(kTodayCaption);
        sharp->setActive(true);
        showStick(state);
    }
}

void MoveScript::drawpanleave() {
    sharp->setActive(false);
    pansharp->setActive(false);
    waypanel->setActive(true);
}

void MoveScript::todrawbyshake(int iii) {
    if (iii == 1) {
        play(kCorr);
        shaketurning(kSpinTicks);
        platform().scene().destroy(platform().scene().find("thedrawobj"));
        return;
    }
    // Turning away or opening the item panel during the spin loses the draw.
    if (readytodraw != 1) return;
    play(kCorr);
    expiryCheck();
    sharptext->setText(kDrawnCaption);
    sharp->setActive(true);
    const int r = platform().device.random().range(0, kDrawnRows);
    gamedatas->luckdrawi = r;
    showStick(r);
    giveFreeItem(r);
    // One save point after the bonus: the stick and the item counts land together.
    gamedatas->savePoint();
}

void MoveScript::shaketurning(int step) {
    const float yaw = theshake->rotation().y + 36.0f;
    theshake->setRotation({90, yaw >= 360.0f ? yaw - 360.0f : yaw, 0});
    const int left = step - 1;
    platform().scheduler.after(kSpinTick, &object(), [this, left] {
        if (left > 0)
            shaketurning(left);
        else
            todrawbyshake(2);
    });
}

// The card's six labels, in child order, show the six cells of the row.
void MoveScript::showStick(int row) {
    size_t cell = 0;
    for (const auto& child : sharp->children()) {
        if (cell == allsharp[row].size()) break;
        if (child->label()) child->setText(allsharp[row][cell++]);
    }
}

void MoveScript::giveFreeItem(int stick) {
    if (!getsFreeItem(gamedatas->alltools, gamedatas->money)) return;
    const int row = freeItemRow(gamedatas->alltools, stick);
    if (row >= 0) gamedatas->alltools[row][2] += 1;
    sharptext->setText(kBonusCaption);
}

}  // namespace hk
