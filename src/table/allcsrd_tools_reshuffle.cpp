// Item 6: when the wall runs out, the discards are shuffled into a new wall, and the continue
// button makes from it the draw that found the wall empty.
#include "platform/platform.hpp"
#include "table/allcsrd.hpp"

namespace hk {

namespace {

// Where wall index i of the rebuilt wall lies: stacks of two filled from the first side on, as
// the shuffle lays them, the third and fourth sides turned the other way round.
void rebuiltPlace(int i, Vec3& position, Vec3& rotation) {
    const int b = i / 2;
    const float y = i % 2 == 0 ? 4.6f : 1.8f;
    if (i < 42) {
        rotation = {90, 0, 0};
        position = {4.0f * b - 41, y, 21};
    } else if (i < 72) {
        rotation = {90, 90, 0};
        position = {47, y, -3.9f * (b - 21) + 22};
    } else if (i < 114) {
        rotation = {90, 180, 0};
        position = {185.0f - 4.0f * b, y, -21};
    } else {
        rotation = {90, -90, 0};
        position = {-47, y, 3.9f * (b - 57) - 33};
    }
}

// A last tile with no partner lies on the table, not on top of a missing one.
constexpr float kLoneTileY = 1.7f;

}  // namespace

void AllCsrd::reshuffle() {
    wall.backlist.clear();
    wall.listall.clear();
    for (int p = 1; p <= 4; ++p) {
        player& s = seat(Seat(p));
        // A claimed discard is marked -1: its tile lies in the claimer's meld.
        for (int tile : s.throwlist)
            if (tile >= 0) wall.listall.push_back(tile);
        s.throwlist.clear();
    }
    Random& random = platform().device.random();
    const size_t count = wall.listall.size();
    for (size_t n = 0; n < count; ++n) {
        const int pick = random.range(0, static_cast<int>(wall.listall.size()));
        wall.backlist.push_back(wall.listall[pick]);
        wall.listall.erase(wall.listall.begin() + pick);
    }
    for (size_t i = 0; i < wall.backlist.size(); ++i) {
        Vec3 position, rotation;
        rebuiltPlace(static_cast<int>(i), position, rotation);
        SceneObject& p = piece(wall.backlist[i]);
        p.setPosition(position);
        p.setRotation(rotation);
    }
    tell(TableEventKind::reshuffle, kNoSeat, wall.backlist);
    if (wall.backlist.size() % 2 == 1) {
        SceneObject& last = piece(wall.backlist.back());
        last.setPosition({last.position().x, kLoneTileY, last.position().z});
    }
    // The markers of claimed discards go with the discard rows.
    for (SceneObject* marker : ui.eatencards) platform().scene().destroy(marker);
    ui.eatencards.clear();
}

void AllCsrd::reshuffcontin() {
    if (!ui.continbtn->active()) return;
    ui.continbtn->setActive(false);
    turn.gamestate = TablePhase::playing;
    turnstoaction(static_cast<TurnStep>(wall.reshuffind));
}

}  // namespace hk
