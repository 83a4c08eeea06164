// Ready hands: the analysis at this table, the human's after-draw prompt and ready options, the
// computers' declarations, and the count of unseen tiles the options show.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "platform/platform.hpp"
#include "platform/space.hpp"
#include "table/allcsrd.hpp"
#include "table/computer_seats.hpp"
#include "table/rules/fan_checks.hpp"
#include "table/rules/listen.hpp"
#include "table/ui_pictures.hpp"

namespace hk {

namespace {

// The analysis answers with the single option (-1) when the hand is not ready.
bool ready(const std::vector<std::vector<int>>& options) {
    return !options.empty() && !options.front().empty() && options.front().front() != -1;
}

// Every waiting face of the options, in order (duplicates kept).
std::vector<int> allWaits(const std::vector<std::vector<int>>& options) {
    std::vector<int> waits;
    for (const auto& option : options) waits.insert(waits.end(), option.begin() + 1, option.end());
    return waits;
}

int handPosition(const player& s, int tile) {
    const auto at = std::find(s.handlist.begin(), s.handlist.end(), tile);
    return at == s.handlist.end() ? -1 : static_cast<int>(at - s.handlist.begin());
}

SceneObject* firstImage(SceneObject& obj) {
    for (const auto& child : obj.children())
        if (child->shape == "image") return child.get();
    return nullptr;
}

SceneObject* firstLabel(SceneObject& obj) {
    if (obj.label()) return &obj;
    for (const auto& child : obj.children())
        if (SceneObject* hit = firstLabel(*child)) return hit;
    return nullptr;
}

// A seat whose waits no longer fit its hand is not ready.
void dropReady(player& s) {
    s.listenind = 0;
    s.splisten = 0;
    s.listenlist.clear();
}

}  // namespace

std::vector<std::vector<int>> AllCsrd::listen(const std::vector<int>& handL) {
    ListenResult result = hk::listen(handL, rules());
    options.speciallisten = result.speciallisten;
    return result.options.lists();
}

// The analysis runs after every draw and claim: the options are written over the last ones, so
// that the lists keep their storage and a hand that is not ready allocates nothing. A reading
// kept for the next one serves it when that reads the same hand by the same rules; other hands
// are not kept, so that the many readings that are not repeated copy and compare nothing.
void AllCsrd::readReadyOptions(const std::vector<int>& hand, bool again) {
    if (!readyHand_.empty()) {
        const bool same = readyRules_ == scoring.hkorgd && hand == readyHand_;
        readyHand_.clear();
        if (same) {
            options.speciallisten = readySpecial_;
            return;
        }
    }
    const ListenResult result = hk::listen(hand, rules());
    options.speciallisten = result.speciallisten;
    if (again) {
        readyHand_ = hand;
        readyRules_ = scoring.hkorgd;
        readySpecial_ = result.speciallisten;
    }
    std::vector<std::vector<int>>& into = options.forlisten;
    if (result.options.empty()) {
        into.resize(1);
        into.front().assign(1, -1);
        return;
    }
    into.resize(result.options.size());
    for (size_t i = 0; i < into.size(); ++i) {
        const std::span<const int> option = result.options[i];
        into[i].assign(option.begin(), option.end());
    }
}

void AllCsrd::p1checkall() {
    player& s = seat(activeSeat());
    if (s.listenind == 3) {
        turnstoaction(TurnStep::discard);
        return;
    }
    readReadyOptions(s.handlist);
    if (ready(options.forlisten)) {
        // A silently ready hand keeps the waits of the option it chose.
        if (s.listenlist.empty()) s.listenlist = allWaits(options.forlisten);
        s.listenind = 1;
        s.splisten = options.speciallisten;
        ui.Buttonlisten->setActive(true);
    }
    options.detecteddsteelind = s.checkdasteel();
    SceneObject* kongs[] = {ui.Buttondsteel1, ui.Buttondsteel2, ui.Buttondsteel3};
    for (int k = 0; k < options.detecteddsteelind[0] && k < 3; ++k) {
        const int at = options.detecteddsteelind[2 * k + 2];
        if (SceneObject* picture = firstImage(*kongs[k]))
            picture->setSprite(uiPicture(faceIndex(s.handlist[at])));
        kongs[k]->setActive(true);
    }
    if (options.detecteddsteelind[7] >= 0) ui.Buttonasteel->setActive(true);
    turn.player1turn = 1;
}

void AllCsrd::checklisten(int fromdraworeat) {
    player& s = seat(activeSeat());
    if (s.listenind == 3) {
        turnstoaction(TurnStep::discard);
        return;
    }
    readReadyOptions(s.handlist);
    // A strong seat declares only when it chooses to; otherwise it plays on, and its discard
    // decides whether it waits undeclared.
    const bool strong = playsStrong(*this, activeSeat());
    if (strong && ready(options.forlisten) && strongSeatDeclares(*this, activeSeat())) return;
    if (!strong && ready(options.forlisten)) {
        s.splisten = options.speciallisten;
        if (!activeSeat().isHuman()) {
            s.listenind = 3;
            choosetolisten(activeSeat());
        } else {
            s.listenlist = allWaits(options.forlisten);
            s.listenind = 1;
            ui.Buttonlisten->setActive(true);
        }
        return;
    }
    // A silently ready human whose claim broke his hand would otherwise keep waits that no
    // longer fit it, and be offered wins on incomplete hands.
    if (activeSeat().isHuman() && s.listenind == 2) dropReady(s);
    if (fromdraworeat == 1)
        nextAfterDrawStep();
    else
        turnstoaction(TurnStep::discard);
}

void AllCsrd::choosetolisten(Seat p) {
    player& s = seat(p);
    if (p.isHuman()) {
        for (SceneObject* b : ui.listenbtns) platform().scene().destroy(b);
        ui.listenbtns.clear();
        ui.Buttonlisten->setActive(false);
        ui.Buttonpass->setActive(true);
        turn.player1turn = 0;
    }
    // After a draw the tile in play stands in the hand; after a claim it lies in the new meld,
    // and Pass must repeat the ready check after a claim, even when the discard came from a
    // declared seat that never moved past the third after-draw step.
    const bool afterhisdraw = handPosition(s, turn.activecard) >= 0;
    turn.passind =
        turn.afterdrawturn == 3 && afterhisdraw ? Prompt::afterDrawStep : Prompt::afterClaim;

    // The options share most of their waits, and one reading of the table counts every face.
    const std::array<int, 64> unseen = unseenOfEveryFace();
    const auto unseenOf = [&](int face) {
        if (face < 0 || face >= static_cast<int>(unseen.size())) return findremaincard(Face(face));
        return unseen[static_cast<size_t>(face)];
    };
    int best = -1, bestremaining = -1, bestposition = -1;
    for (size_t i = 0; i < options.forlisten.size(); ++i) {
        const std::vector<int>& option = options.forlisten[i];
        const int at = handPosition(s, option[0]);
        int remaining = 0;
        for (size_t k = 1; k < option.size(); ++k) remaining += unseenOf(option[k]);
        if (p.isHuman()) {
            showOptionButton(static_cast<int>(i), at, remaining);
        } else if (remaining > bestremaining) {
            best = static_cast<int>(i);
            bestremaining = remaining;
            bestposition = at;
        }
    }
    if (!p.isHuman() && best >= 0) nowlisten(bestposition, best);
}

// One button per option just above the option's tile, clear of the middle of the table where the
// other seats' discards lie: the tile, its first three waits and the count of those tiles still
// unseen; tapping it declares with that option. Buttons of neighbouring tiles stand side by side.
void AllCsrd::showOptionButton(int optioni, int orderinhand, int remaining) {
    const std::vector<int>& option = options.forlisten[static_cast<size_t>(optioni)];
    SceneObject* button = platform().scene().instantiate(*ui.listenbtntemplate, ui.maincanvas,
                                                         "Listenbtn" + std::to_string(optioni));
    const Screen& screen = platform().screen;
    const float c = screen.width >= 1067 ? static_cast<float>(1 + screen.width / 10660) : 1.0f;
    button->setScale({c, c, 1});

    // Centred over the tile's piece, its bottom at the tile's top edge, in canvas units. The
    // canvas covers the camera's picture, which the bars of an odd window shape leave smaller
    // than the window. The hand's tiles lie with their tops toward the middle of the table.
    const Vec3 centre = piece(option[0]).worldPosition();
    const Vec3 topedge{centre.x, centre.y, centre.z - kHumanHandScale.y / 2};
    Vec3 at = centre, top = topedge;
    Rect picture{0, 0, 1, 1};
    if (SceneObject* camera = platform().scene().mainCamera()) {
        at = worldToScreen(*camera, screen, centre);
        top = worldToScreen(*camera, screen, topedge);
        picture = camera->camera->viewport;
    }
    const float left = picture.x * static_cast<float>(screen.width);
    const float bottom = picture.y * static_cast<float>(screen.height);
    const float width = picture.w * static_cast<float>(screen.width);
    const float height = picture.h * static_cast<float>(screen.height);
    const Rect size = ui.listenbtntemplate->rect();
    const float kx = 1280.0f / width;
    const float ky = 720.0f / height;
    constexpr float kGap = 4;
    float x = (at.x - left) * kx - size.w / 2;
    if (!ui.listenbtns.empty()) {
        const Rect before = ui.listenbtns.back()->rect();
        x = std::max(x, before.x + before.w + kGap);
    }
    x = std::clamp(x, 0.0f, 1280.0f - size.w);
    button->setRect({x, (top.y - bottom) * ky + kGap, size.w, size.h});

    // The button's pictures in child order: the option's tile, then its waits. Waits beyond the
    // option's own and past the third stay hidden rather than show the template's tile.
    size_t k = 1;
    for (const auto& child : button->children()) {
        if (child->shape != "image") continue;
        SceneObject& image = *child;
        if (k == 1) {
            image.setSprite(uiPicture(faceIndex(option[0])));
        } else {
            const bool shown = k - 1 < option.size() && k <= 4;
            image.setActive(shown);
            if (shown) image.setSprite(uiPicture(option[k - 1]));
        }
        ++k;
    }
    if (SceneObject* count = firstLabel(*button)) count->setText(std::to_string(remaining));
    button->onClick = [this, orderinhand, optioni] { nowlisten(orderinhand, optioni); };
    ui.listenbtns.push_back(button);
}

// A kong changed the human's hand after his waits were set: the waits that count now are those
// of his hand without the replacement tile, or none when that hand is not ready.
void AllCsrd::rereadWaitsAfterKong() {
    player& s = seat(kHumanSeat);
    const ListenResult result = hk::listen(s.handlist, rules());
    for (std::span<const int> option : result.options) {
        if (option.front() != turn.activecard) continue;
        s.listenlist.assign(option.begin() + 1, option.end());
        s.listenind = 2;
        s.splisten = result.speciallisten;
        return;
    }
    dropReady(s);
}

int AllCsrd::findremaincard(Face cardUI) {
    const std::array<const player*, 4> all{seats.Allplayers[1], seats.Allplayers[2],
                                           seats.Allplayers[3], seats.Allplayers[4]};
    const std::vector<int>& hand = seat(kHumanSeat).handlist;
    // Computers count the human's hand too, not their own.
    const auto held = std::count_if(hand.begin(), hand.end(),
                                    [cardUI](int t) { return faceOf(Tile(t)) == cardUI; });
    return findremaincard2(cardUI, all) - static_cast<int>(held);
}

std::array<int, 64> AllCsrd::unseenOfEveryFace() const {
    // As findremaincard counts them: a kong of the face leaves none in the melds and discards;
    // of a pong or chow the two tiles of the seat's own count, not the claimed third; a taken
    // discard (-1) is no tile; the human's own tiles come off in any case.
    std::array<int, 64> unseen;
    unseen.fill(4);
    uint64_t kongs = 0;
    const auto off = [&unseen](int face) {
        if (face >= 0 && face < static_cast<int>(unseen.size())) --unseen[size_t(face)];
    };
    for (int p = 1; p <= 4; ++p) {
        const player& s = seat(Seat(p));
        for (const std::vector<int>& meld : s.openlist) {
            if (meld.size() == 4) {
                const int face = faceIndex(meld[0]);
                if (face >= 0 && face < 64) kongs |= uint64_t{1} << face;
            }
            if (meld.size() == 3) {
                off(faceIndex(meld[0]));
                off(faceIndex(meld[1]));
            }
        }
        for (int t : s.throwlist)
            if (t >= 0) off(faceIndex(t));
    }
    for (; kongs != 0; kongs &= kongs - 1) unseen[size_t(std::countr_zero(kongs))] = 0;
    for (int t : seat(kHumanSeat).handlist) off(faceOf(Tile(t)).index());
    return unseen;
}

void AllCsrd::nowlisten(int orderinhand, int forlisteni) {
    if (forlisteni < 0 || forlisteni >= static_cast<int>(options.forlisten.size())) return;
    const std::vector<int>& option = options.forlisten[static_cast<size_t>(forlisteni)];
    const int thrown = option[0];
    buttondisable();
    player& s = seat(activeSeat());
    s.listenind = 3;
    s.listenlist.assign(option.begin() + 1, option.end());
    for (int t = 1; t <= 4; ++t)
        seats.declaredat[static_cast<size_t>(activeSeat().number())][static_cast<size_t>(t - 1)] =
            static_cast<int>(seat(Seat(t)).throwlist.size());
    tell(TableEventKind::ready, activeSeat(), s.listenlist);
    if (!activeSeat().isHuman())
        for (int tile : s.handlist) piece(tile).setRotation(s.opendownangle);
    SceneObject* bubbles[] = {ui.P1listen, ui.P2listen, ui.P3listen, ui.P4listen};
    showBubble(bubbles[turn.activeplayer - 1], 10);
    const int at = handPosition(s, thrown);
    playerthrowcard(at >= 0 ? at : orderinhand);
}

}  // namespace hk
