// From the start of a hand to the dealer's first draw: item offer, shuffle, dice, first dealer,
// wall break, dealing, flower replacement and sorting.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/ui_pictures.hpp"

namespace hk {

namespace {

// Row d - 1: the seats in dealing order when seat d deals.
constexpr int kDealOrder[4][4] = {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}};

// How a die lies to show 1..6.
constexpr Vec3 kDieFaces[6] = {{0, 0, 0},   {0, 0, -90}, {90, 0, 0},
                               {-90, 0, 0}, {0, 0, 90},  {180, 0, 0}};

constexpr float kUpperTileY = 4.6f;
constexpr float kLowerTileY = 1.8f;

// Position and rotation of wall stack s (0..71): four sides around the table.
constexpr void wallStack(int s, float& x, float& z, Vec3& rotation) {
    if (s <= 20) {
        x = -41.0f + 4.0f * s;
        z = 21;
        rotation = {90, 0, 0};
    } else if (s <= 35) {
        x = 47;
        z = 22.0f - 3.9f * (s - 21);
        rotation = {90, 90, 0};
    } else if (s <= 56) {
        x = 185.0f - 4.0f * s;
        z = -21;
        rotation = {90, 0, 0};
    } else {
        x = -47;
        z = -33.0f + 3.9f * (s - 57);
        rotation = {90, 90, 0};
    }
}

// The place of the n-th tile of the shuffled wall, the upper tile of each stack first: worked
// out once for all hands (the same single-precision sums, so the same values).
struct WallPlace {
    Vec3 position, rotation;
};
constexpr std::array<WallPlace, kTileCount> kWallPlaces = [] {
    std::array<WallPlace, kTileCount> places{};
    for (int s = 0; s < kTileCount / 2; ++s) {
        float x = 0, z = 0;
        Vec3 rotation;
        wallStack(s, x, z, rotation);
        places[2 * s] = {{x, kUpperTileY, z}, rotation};
        places[2 * s + 1] = {{x, kLowerTileY, z}, rotation};
    }
    return places;
}();

}  // namespace

void AllCsrd::Gamestart(int stepi) {
    if (stepi == 1) {
        turn.cook = 1;
        ui.Buttonstart->setActive(false);
        offerTools();
    } else if (stepi == 2) {
        openToolPanel();
    } else if (stepi == 3) {
        ui.panselectcard->setActive(false);
        turn.gamestate = TablePhase::idle;
        shuffleWall();
        if (turn.boss != 0) {
            // Later hands know their dealer: the dice roll at once and the deal follows.
            throwdice();
            return;
        }
        wall.drawfrombackup = 2;
        ui.line1->setPosition({0, 1, 0});
        ui.line2->setPosition({0, 1, 0});
        for (SceneObject* marker : {ui.windobj, ui.bossobj, ui.bosswind[0], ui.bosswind[1],
                                    ui.bosswind[2], ui.bosswind[3]})
            marker->setPosition(marker->position() + Vec3{0, 4, 0});
        ui.Buttonboss->setActive(true);
    }
}

// Items 1 to 3 may be used before the deal; without any of them the deal goes on at once.
void AllCsrd::offerTools() {
    if (observer) observer->handBegan(*this);
    items.toolusedcount = {};
    turn.gamestate = TablePhase::itemOffer;
    bool carries = false;
    for (int item = 0; item < 3; ++item)
        if (ui.gamedatas->alltools[item][2] > 0) carries = true;
    if (carries) {
        ui.usetoolbtn->setActive(true);
        ui.notusetoolbtn->setActive(true);
        return;
    }
    Gamestart(3);
}

void AllCsrd::shuffleWall() {
    // Each pick takes one of the tiles not yet picked, by its place among them in id order.
    // The tiles left fit in bytes, which each pick closes up 32 at a time, in line: a call to
    // move the few dozen bytes cost more than the moving. The spare bytes at the end let the
    // last 32 read past the tiles left.
    constexpr size_t kChunk = 32;
    std::array<uint8_t, kTileCount + kChunk> left{};
    for (int j = 0; j < kTileCount; ++j) left[j] = static_cast<uint8_t>(j);
    wall.listall.clear();
    wall.backlist.resize(kTileCount);
    Random& random = platform().device.random();
    for (int n = 0; n < kTileCount; ++n) {
        const int remaining = kTileCount - n;
        const int pick = random.range(0, remaining);
        wall.backlist[n] = left[pick];
        // Front to back, each chunk is read before a write reaches it: the writes stay a byte
        // behind the reads.
        for (size_t at = static_cast<size_t>(pick); at + 1 < static_cast<size_t>(remaining);
             at += kChunk) {
            // Two halves held in registers (a single 32-byte value goes through the stack
            // without wider vector instructions), both read before either is written.
            using Half = uint8_t __attribute__((vector_size(kChunk / 2)));
            Half low, high;
            std::memcpy(&low, &left[at + 1], sizeof low);
            std::memcpy(&high, &left[at + 1 + sizeof low], sizeof high);
            std::memcpy(&left[at], &low, sizeof low);
            std::memcpy(&left[at + sizeof low], &high, sizeof high);
        }
    }
    for (int n = 0; n < kTileCount; ++n)
        piece(wall.backlist[n])
            .setTransform(kWallPlaces[n].position, kWallPlaces[n].rotation, kLyingScale);
}

void AllCsrd::throwdiceforboss() {
    ui.Buttonboss->setActive(false);
    dicemove(6);
}

void AllCsrd::dicemove(int counti) {
    ui.Buttonboss2->setActive(false);
    Random& random = platform().device.random();
    for (SceneObject* die : {ui.diceobj1, ui.diceobj2, ui.diceobj3}) {
        const float x = static_cast<float>(random.range(-180, 180));
        const float y = static_cast<float>(random.range(-180, 180));
        const float z = static_cast<float>(random.range(-180, 180));
        die->setRotation({x, y, z});
    }
    wait(0.15, [this, counti] {
        if (counti - 1 <= 0)
            throwdice();
        else
            dicemove(counti - 1);
    });
}

void AllCsrd::throwdice() {
    Random& random = platform().device.random();
    int sum = 0;
    for (SceneObject* die : {ui.diceobj1, ui.diceobj2, ui.diceobj3}) {
        const int value = random.range(1, 7);
        die->setRotation(kDieFaces[value - 1]);
        sum += value;
    }
    seats.p11type = -1;
    seats.p12type = -1;
    wall.dicesum = sum;
    if (turn.boss != 0)
        starttodistribute();
    else
        setbossbydice();
}

void AllCsrd::setbossbydice() {
    // The sum is counted round the table from seat 1.
    turn.boss = (wall.dicesum - 1) % 4 + 1;
    setPosWinds();
    showBoss();
    wait(1.2, [this] { throwdicetodraw(); });
}

void AllCsrd::setPosWinds() {
    for (int s = 1; s <= 4; ++s)
        seat(Seat(s)).poswind = seatWind(Seat(s), Seat(turn.boss)).number();
}

void AllCsrd::showBoss() {
    showBubble(ui.Ownerimg, turn.boss);
    ui.bossobj->setRotation({90, 270.0f - 90.0f * turn.boss, 0});
    // Marker k shows the wind of seat 1, 4, 3, 2 for k = 0, 1, 2, 3.
    for (int j = -1; j <= 2; ++j)
        ui.bosswind[(j - turn.boss + 6) % 4]->setSprite(uiPicture(j + 29));
}

void AllCsrd::throwdicetodraw() {
    if (turn.boss == 1)
        ui.Buttonboss2->setActive(true);
    else
        dicemove(6);
}

void AllCsrd::starttodistribute() {
    turn.gamestate = TablePhase::playing;
    reorderbacklist();
    wait(0.6, [this] { distribute(Seat(turn.boss)); });
}

void AllCsrd::reorderbacklist() {
    const int t = (turn.boss - 1 + (wall.dicesum - 1) % 4) % 4;
    const int side = (4 - t) % 4;
    const int breakpoint = 36 * side + 2 * (wall.dicesum - 1);
    // The wall is read from the break on: turned in place, the tile at the break first.
    std::vector<int>& rotated = wall.backlist;
    std::rotate(rotated.begin(), rotated.begin() + breakpoint % kTileCount, rotated.end());

    if (items.cardselectedcount > 0) {
        items.cardselectedcount = 0;
        // The human's blocks of four start here and every 16 tiles after.
        const int base = 4 * ((5 - turn.boss) % 4);
        int placed = 0;
        for (int c = 0; c < static_cast<int>(items.cardpreselected.size()); ++c) {
            for (int k = 0; k < items.cardpreselected[c]; ++k) {
                const int chosen = c < 34 ? 4 * c + k : c + 102;
                const int target = base + 16 * (placed / 4) + placed % 4;
                ++placed;
                const auto at = std::find(rotated.begin(), rotated.end(), chosen);
                const int from = static_cast<int>(at - rotated.begin());
                if (from == target) continue;
                SceneObject& a = piece(chosen);
                SceneObject& b = piece(rotated[target]);
                const Vec3 pos = a.position(), rot = a.rotation();
                a.setPosition(b.position());
                a.setRotation(b.rotation());
                b.setPosition(pos);
                b.setRotation(rot);
                std::swap(rotated[from], rotated[target]);
            }
        }
    }
}

void AllCsrd::distribute(Seat theboss) {
    wait(1, [this, theboss] {
        const int n = wall.backlist.size() > 96 ? 4 : 1;
        if (wall.backlist.size() > 92) {
            int from = 0;
            for (int p : kDealOrder[theboss.number() - 1]) {
                if (n == 4)
                    distribute4(Seat(p), from);
                else
                    distribute1(Seat(p), from);
                from += n;
            }
            // One closing-up of the wall for the whole pass, not one for each seat.
            wall.backlist.erase(wall.backlist.begin(), wall.backlist.begin() + from);
        }
        if (wall.backlist.size() > 92)
            distribute(Seat(turn.boss));
        else
            filldistributeflower(Seat(turn.boss), 1);
    });
}

void AllCsrd::distribute4(Seat p, int from) { dealFront(p, from, 4); }

void AllCsrd::distribute1(Seat p, int from) { dealFront(p, from, 1); }

void AllCsrd::dealFront(Seat p, int from, int n) {
    player& s = seat(p);
    for (int k = from; k < from + n; ++k) {
        const int tile = wall.backlist[k];
        s.handlist.push_back(tile);
        SceneObject& obj = piece(tile);
        obj.setPosition(s.handlistp[s.handlist.size() - 1]);
        obj.setRotation(s.handlistangle);
        if (p.isHuman()) obj.setScale(kHumanHandScale);
    }
}

void AllCsrd::filldistributeflower(Seat theboss, int times) {
    const int* order = kDealOrder[theboss.number() - 1];
    const bool anyflower =
        std::any_of(order, order + 4, [this](int p) { return seat(Seat(p)).checkflower() == 1; });
    if (!anyflower) {
        turn.activeplayer = turn.boss;
        reordercards(5);
        tell(TableEventKind::deal, Seat(turn.boss));
        turnstoaction(TurnStep::frontDraw);
        return;
    }
    showBubble(times == 1 ? ui.Fillflower1 : ui.Fillflower2, 0);
    wait(1, [this, order] {
        for (int k = 0; k < 4; ++k) {
            const int p = order[k];
            player& s = seat(Seat(p));
            // A replacement that is itself a flower waits for the next pass.
            for (size_t i = 0; i < 13 && i < s.handlist.size(); ++i) {
                const int tile = s.handlist[i];
                if (!isFlower(tile)) continue;
                s.flowerlist.push_back(tile);
                SceneObject& f = piece(tile);
                f.setPosition(s.flowerlistp[s.flowerlist.size() - 1]);
                f.setRotation(s.openupangle);
                f.setScale(kLyingScale);
                const int replacement = takeBackCard();
                s.handlist[i] = replacement;
                SceneObject& r = piece(replacement);
                r.setPosition(s.handlistp[i]);
                r.setRotation(s.handlistangle);
                if (p == 1) r.setScale(kHumanHandScale);
            }
        }
        filldistributeflower(Seat(turn.boss), 0);
    });
}

int AllCsrd::takeBackCard() {
    const int size = static_cast<int>(wall.backlist.size());
    // With a single tile left there is nothing before it to read: that tile is the one taken.
    const int at = size >= wall.drawfrombackup ? size - wall.drawfrombackup : size - 1;
    const int tile = wall.backlist[at];
    wall.backlist.erase(wall.backlist.begin() + at);
    wall.drawfrombackup = wall.drawfrombackup % 2 + 1;
    return tile;
}

void AllCsrd::reordercards(int no) {
    const int first = no == 5 ? 1 : no;
    const int last = no == 5 ? 4 : no;
    for (int p = first; p <= last; ++p) {
        player& s = seat(Seat(p));
        // The hand is in order but for the tile just drawn or claimed: sorting by insertion
        // moves only that one.
        int* const hand = s.handlist.data();
        const int size = static_cast<int>(s.handlist.size());
        for (int k = 1; k < size; ++k) {
            const int tile = hand[k];
            if (tile >= hand[k - 1]) continue;
            int j = k;
            do {
                hand[j] = hand[j - 1];
                --j;
            } while (j > 0 && tile < hand[j - 1]);
            hand[j] = tile;
        }
        // A single seat's hand is right-aligned so that its melds fit in the low slots; a hand
        // of 14 puts its first two tiles in slot 0.
        const int shift = no == 5 ? 0 : 13 - size;
        const Vec3* const slots = s.handlistp.data();
        SceneObject* const* const pieces = wall.allcards.data();
        int placed = 0;
        for (; placed < size && placed + shift < 0; ++placed)
            pieces[hand[placed]]->setPosition(slots[0]);
        for (; placed < size; ++placed) pieces[hand[placed]]->setPosition(slots[placed + shift]);
        if (p == 1) {
            for (int k = 0; k < size; ++k) {
                BoxPosition& b = *boxes_[hand[k]];
                b.clickable = 1;
                b.orderinhand = k;
            }
        }
    }
}

}  // namespace hk
