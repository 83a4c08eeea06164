#include "town/spshop.hpp"

#include <array>
#include <cmath>

#include "platform/platform.hpp"

namespace hk {

namespace {

struct Flip {
    bool leftright;
    bool upsidedown;
};

constexpr std::array<Flip, 6> kSteps = {
    {{true, false}, {false, false}, {false, true}, {false, false}, {true, true}, {false, false}}};

}  // namespace

void Spshop::start() {
    spr = &object();
    flipStep(1);
}

void Spshop::flipStep(int step) {
    const Flip& flip = kSteps[step - 1];
    spr->setMirrored(flip.leftright);
    // Pictures mirror left-right only; a negative height turns the sign upside down.
    Vec3 s = spr->scale();
    s.y = flip.upsidedown ? -std::fabs(s.y) : std::fabs(s.y);
    spr->setScale(s);
    platform().scheduler.after(kStepSeconds, &object(), [this, step] { flipStep(step % 6 + 1); });
}

}  // namespace hk
