// The count of a win at the table: its items and fan, the result panel with one picture per item,
// the payments between the seats, the achievement and the human's money.
#include <algorithm>
#include <array>
#include <string>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/money_bounds.hpp"
#include "table/allcsrd.hpp"
#include "table/result_hand.hpp"
#include "table/rules/fan_count.hpp"
#include "table/rules/fan_settle.hpp"
#include "table/ui_pictures.hpp"

namespace hk {

namespace {

// Where the item rows start below the top of the panel's content, and the gap between rows.
constexpr float kFirstPictureDrop = 6;
constexpr float kRowGap = 1;

// The first `count` text labels under an object, depth first in child order.
void collectLabels(SceneObject& obj, size_t count, std::vector<SceneObject*>& out) {
    for (const auto& child : obj.children()) {
        if (out.size() == count) return;
        if (child->label()) out.push_back(child.get());
        collectLabels(*child, count, out);
    }
}

// The result rows: five labels a seat, the seat's name first.
constexpr size_t kLabelsPerSeat = 5;

}  // namespace

FanContext AllCsrd::fanContext(Seat discarder) const {
    FanContext table;
    table.wind = Wind(turn.wind);
    table.boss = Seat(turn.boss);
    table.activeplayer = Seat(turn.activeplayer);
    table.loseplayer = discarder;
    table.laststep = turn.laststep;
    table.activecard = Tile(turn.activecard);
    table.wallempty = wall.backlist.empty();
    table.rules = rules();
    table.seats = {seats.Allplayers[1], seats.Allplayers[2], seats.Allplayers[3],
                   seats.Allplayers[4]};
    table.log = [this](const std::string& line) { platform().device.log(line); };
    return table;
}

void AllCsrd::tocountfan(int drawthrow2, const FanCount* counted) {
    const Seat winner = activeSeat();
    // On a self-draw nobody discarded: whoever paid for an earlier win names no one now.
    const Seat discarder = drawthrow2 == 1 ? kNoSeat : Seat(scoring.loseplayer);
    const FanCount count =
        counted ? *counted : countFan(seat(winner), drawthrow2, fanContext(discarder));

    ui.scrollview->setActive(true);
    showWinParts(*ui.scrollview, true);
    showFanPictures(count);
    if (SceneObject* row = ui.scrollview->find("Winhand")) {
        // Special hands and the flower wins are scored without a group table.
        const bool split = seat(winner).splisten == 0 && turn.laststep < kSevenFlowers;
        showWinningHand(*row, scoredGroups(seat(winner), split, turn.activecard), turn.activecard);
    }

    const Settlement pay =
        settleFan(count.fan, scoring.fanrequired, rules(), drawthrow2, winner, discarder);
    std::vector<SceneObject*> labels;
    labels.reserve(4 * kLabelsPerSeat);
    collectLabels(*ui.scrolltext, 4 * kLabelsPerSeat, labels);
    const auto label = [&labels](Seat seatno, int k) -> SceneObject* {
        const size_t at =
            kLabelsPerSeat * static_cast<size_t>(seatno.number() - 1) + static_cast<size_t>(k);
        return at < labels.size() ? labels[at] : nullptr;
    };
    const auto write = [](SceneObject* l, const std::string& text) {
        if (l) l->setText(text);
    };

    seat(kHumanSeat).playermoney = ui.gamedatas->money;
    for (int s = 1; s <= 4; ++s) {
        player& who = seat(Seat(s));
        write(label(Seat(s), 1), moneyBeforeLabel(who.playermoney));
        write(label(Seat(s), 2), std::to_string(pay.change[s]));
        who.playermoney = addMoney(who.playermoney, pay.change[s]);
        write(label(Seat(s), 3), moneyAfterLabel(who.playermoney));
        write(label(Seat(s), 4), "");
    }

    const int achievement = achievementValue(seat(Seat(2)).playermoney, seat(Seat(3)).playermoney,
                                             seat(Seat(4)).playermoney);
    if (achievement > 0) platform().store.setInt("saveachievementi", achievement);

    ui.gamedatas->money = seat(kHumanSeat).playermoney;
    ui.moneyval->setText(std::to_string(ui.gamedatas->money));

    write(label(winner, 4), winnerLabel(pay, count.fan));
    if (!pay.falsewin && !pay.selfdraw) write(label(discarder, 4), discarderLabel(count.fan));
    if (observer) observer->handWon(*this, winReport(count, pay, winner, discarder));
}

WinReport AllCsrd::winReport(const FanCount& count, const Settlement& pay, Seat winner,
                             Seat discarder) const {
    WinReport win{winner.number(),
                  discarder.number(),
                  turn.activecard,
                  pay.selfdraw,
                  pay.falsewin,
                  count.fan,
                  {},
                  {}};
    for (const ScoredItem& item : scoredItems(count.items, rules()))
        win.items.emplace_back(item.item->code);
    for (int s = 1; s <= 4; ++s) win.change[s - 1] = pay.change[s];
    return win;
}

// One copy of the fan-picture template per item, in panel order, each showing the item and its
// value; the item names go to the log.
void AllCsrd::showFanPictures(const FanCount& count) {
    const Rect content = ui.scroolview->rect();
    const Rect size = ui.fanpictemplate->rect();
    const std::vector<ScoredItem> scored = scoredItems(count.items, rules());
    const float kPictureStep = size.h + kRowGap;
    // The panel does not scroll: a long list of items is drawn smaller so that all of it shows.
    const float needed = kFirstPictureDrop + kPictureStep * static_cast<float>(scored.size());
    const float fit = std::min(1.0f, content.h / needed);
    // From the second panel of the table on, the pictures stand further right, as far as the
    // panel leaves room for them.
    const float shift = scoring.firstgame == 1
                            ? 0
                            : std::min(0.16f * 1280.0f, std::max(0.0f, content.w - size.w * fit));
    scoring.firstgame = 0;
    const float ratio = 600.0f / static_cast<float>(platform().screen.height);
    const bool smallscreen = ratio * ratio > 0.56f;

    int placed = 0;
    const auto place = [&](const ScoredItem& item) {
        SceneObject* picture = platform().scene().instantiate(*ui.fanpictemplate, ui.scroolview);
        const float top =
            content.h - (kFirstPictureDrop + kPictureStep * static_cast<float>(placed)) * fit;
        picture->setRect({shift, top - size.h * fit, size.w * fit, size.h * fit});
        for (auto& part : picture->children()) {
            const Rect r = part->rect();
            part->setRect({r.x * fit, r.y * fit, r.w * fit, r.h * fit});
        }
        if (smallscreen) picture->setScale({0.5f, 0.5f, 1});
        // The item's picture, then the tens and the units of its value: the first three images.
        std::array<SceneObject*, 3> pictures{};
        size_t found = 0;
        for (const auto& part : picture->children())
            if (found < pictures.size() && part->shape == "image") pictures[found++] = part.get();
        if (found == pictures.size()) {
            pictures[0]->setSprite(fanPicture(item.table, item.item->number));
            // One digit shows in the units place; the tens keep the template's picture.
            if (item.value > 9) pictures[1]->setSprite(uiPicture(item.value / 10 % 10));
            pictures[2]->setSprite(uiPicture(item.value % 10));
        }
        // The name and the fan as written numerals: the digit pictures read as hand tiles.
        if (SceneObject* name = picture->find("Name")) name->setText(std::string(item.item->name));
        if (SceneObject* value = picture->find("Value"))
            value->setText(std::to_string(item.value) + " 番");
        ui.listfanpic.push_back(picture);
        platform().device.log(std::string(item.item->code));
        ++placed;
    };

    for (FanTable table : {FanTable::hongkong, FanTable::guangdong, FanTable::third}) {
        if (table == FanTable::guangdong && !RuleSet(rules()).scoresGuangdong()) break;
        if (table == FanTable::third && !RuleSet(rules()).scoresThird()) break;
        if (table != FanTable::hongkong) platform().device.log("player also win the following : ");
        for (const ScoredItem& item : scored)
            if (item.table == table) place(item);
    }
}

}  // namespace hk
