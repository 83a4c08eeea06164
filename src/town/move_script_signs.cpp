// What the town shows a player finding the way: the name of the place the walker stands at,
// what the forward button leads to, that next stop lit on the map, and the traffic light's lamps.

#include <string>

#include "platform/platform.hpp"
#include "town/move_script.hpp"
#include "town/town_signs.hpp"

namespace hk {

namespace {

// Just above the stopping points' discs, so that the lit one covers its disc.
constexpr float kMarkHeight = 0.17f;
// How far ahead of the stopping point a door or the fortune box stands.
constexpr float kDeadEndReach = 5;

}  // namespace

void MoveScript::showWay() {
    const int here = indexarray[rowindex][columnindex];
    placelabel->setText(std::string(stopName(here)));
    aheadlabel->setText(wayAheadText(indexarray, rowindex, columnindex, facing, readytodraw == 1));
    Vec3 target = positionarray[here];
    switch (forwardStep(indexarray, rowindex, columnindex, facing)) {
        case Forward::Move:
            target = positionarray[indexarray[rowindex + rowStep(facing)]
                                             [columnindex + columnStep(facing)]];
            break;
        case Forward::Door:
        case Forward::FortuneSpot:
            target = target + facingDirection(facing) * kDeadEndReach;
            break;
        case Forward::Nothing:
            nextmark->setActive(false);
            return;
    }
    nextmark->setPosition({target.x, kMarkHeight, target.z});
    nextmark->setActive(true);
}

void MoveScript::showLamps(bool red) {
    redlamp->setActive(red);
    greenlamp->setActive(!red);
}

}  // namespace hk
