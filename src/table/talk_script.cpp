#include "table/talk_script.hpp"

#include "platform/platform.hpp"

namespace hk {

namespace {

constexpr float kShownHeight = 10;
constexpr float kHiddenHeight = -10;

// Where the bubble stands in front of seat 1..4: the seat's side of the table.
Vec3 shownAt(int positioni, const Vec3& current) {
    switch (positioni) {
        case 1:
            return {0, kShownHeight, 20};
        case 2:
            return {-42, kShownHeight, 0};
        case 3:
            return {0, kShownHeight, -20};
        case 4:
            return {42, kShownHeight, 0};
        default:
            return {current.x, kShownHeight, current.z};
    }
}

}  // namespace

void TalkScript::showup(int positioni) {
    SceneObject& bubble = object();
    bubble.setPosition(shownAt(positioni, bubble.position()));
    if (positioni == kStayUp) return;  // the ready marker stays until the table moves it
    platform().scheduler.after(kShownSeconds, &bubble, [&bubble] {
        const Vec3 p = bubble.position();
        bubble.setPosition({p.x, kHiddenHeight, p.z});
    });
}

}  // namespace hk
