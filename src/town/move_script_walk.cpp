// Walking the town grid: the direction buttons, turning, moving between stopping points and
// walking into venue doors, all in ticks of 0.2 s.

#include <cmath>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "town/move_script.hpp"

namespace hk {

namespace {

// Yaw kept in [0, 360), as an engine reports it back.
float normalisedYaw(float yaw) {
    float y = std::fmod(yaw, 360.0f);
    return y < 0 ? y + 360.0f : y;
}

}  // namespace

void MoveScript::pressbtnup() {
    if (btnclicked != 0) return;
    btnclicked = 1;
    checkmove();
}

void MoveScript::pressbtnright() { turn(2, 1, 3); }
void MoveScript::pressbtndown() { turn(3, 2, 6); }
void MoveScript::pressbtnleft() { turn(4, 3, 3); }

void MoveScript::turn(int button, int quarterTurnsRight, int ticks) {
    if (btnclicked != 0) return;
    btnclicked = button;
    // Turning away leaves the fortune spot, also for a flag kept aside by the item panel.
    readytodraw = 0;
    readytodrawt = 0;
    facing = turnedFacing(facing, quarterTurnsRight);
    showWay();
    nowturning(ticks);
}

void MoveScript::nowturning(int step) {
    const float delta = btnclicked == 4 ? -30.0f : 30.0f;
    theman->setRotation({0, normalisedYaw(theman->rotation().y + delta), 0});
    const int left = step - 1;
    platform().scheduler.after(kWalkTick, &object(), [this, left] {
        if (left > 0)
            nowturning(left);
        else
            checkmove();
    });
}

void MoveScript::checkmove() {
    const int here = indexarray[rowindex][columnindex];
    switch (forwardStep(indexarray, rowindex, columnindex, facing)) {
        case Forward::Move:
            if (atTrafficLight(here, facing) && gamedatas->played30 == 1) {
                redLightStop();
                return;
            }
            movetopos = positionarray[indexarray[rowindex + rowStep(facing)]
                                                [columnindex + columnStep(facing)]];
            nowmoving();
            return;
        case Forward::Door:
            moveforward(kDoorWalk);
            return;
        case Forward::FortuneSpot:
            markFortuneSpot();
            showWay();
            btnclicked = 0;
            return;
        case Forward::Nothing:
            btnclicked = 0;
            return;
    }
}

// While the item panel is open the flag waits aside, so that no draw starts under the panel.
void MoveScript::markFortuneSpot() {
    if (pantool->active())
        readytodrawt = 1;
    else
        readytodraw = 1;
}

void MoveScript::nowmoving() {
    const Vec3 at = theman->position();
    bool before = false;
    switch (facing) {
        case 1:
            before = at.x < movetopos.x;
            break;
        case 2:
            before = at.z > movetopos.z;
            break;
        case 3:
            before = at.x > movetopos.x;
            break;
        default:
            before = at.z < movetopos.z;
    }
    if (before) {
        theman->setPosition(at + facingDirection(facing) * speed);
    } else {
        // The last step may overshoot; arriving puts the walker exactly on the point.
        theman->setPosition(movetopos);
        rowindex += rowStep(facing);
        columnindex += columnStep(facing);
        showWay();
    }
    checkContacts();
    const bool arrived = !before;
    platform().scheduler.after(kWalkTick, &object(), [this, arrived] {
        if (arrived)
            btnclicked = 0;
        else
            nowmoving();
    });
}

// Input stays locked: the door's contact opens a panel or leaves the town.
void MoveScript::moveforward(int step) {
    theman->setPosition(theman->position() + facingDirection(facing));
    checkContacts();
    const int left = step - 1;
    platform().scheduler.after(kWalkTick, &object(), [this, left] {
        if (left > 0) moveforward(left);
    });
}

}  // namespace hk
