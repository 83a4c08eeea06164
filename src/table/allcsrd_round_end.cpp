// The end of a hand: the exhaustive draw, the next-hand button with its money and energy checks,
// the bread, and the set-up of the next hand with dealer and wind rotation.
#include <string>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"
#include "table/result_hand.hpp"

namespace hk {

void AllCsrd::nocard() {
    if (ui.gamedatas->alltools[5][2] <= 0) {
        nocarddraw();
        return;
    }
    // The reshuffle item can rebuild the wall from the discards.
    turn.gamestate = TablePhase::wallOut;
    Gamestart(2);
}

void AllCsrd::nocarddraw() {
    turn.activeplayer = 0;
    tell(TableEventKind::drawn, kNoSeat);
    ui.scrollview->setActive(true);
    showWinParts(*ui.scrollview, false);
    ui.drawnHandText->setText("流局");
    for (int p = 1; p <= 4; ++p)
        for (int tile : seat(Seat(p)).handlist) piece(tile).setRotation(seat(Seat(p)).openupangle);
}

void AllCsrd::checknextcook() {
    if (ui.gamedatas->money <= 0) {
        ui.drawnHandText->setText("破產了!");
        return;
    }
    if (ui.gamedatas->enery <= 0) {
        ui.pannofood->setActive(true);
        bind("Canvas/Pannofood/Eatbread")->setActive(ui.gamedatas->hasbreadornot == 1);
        return;
    }
    ui.gamedatas->enery -= 1;
    ui.gamedatas->saveenery();
    ui.energyval->setText(std::to_string(ui.gamedatas->enery));
    nextcook();
}

void AllCsrd::eatbread() {
    // Any energy shortfall counts: the panel that offers the bread shows at 0 or less.
    if (ui.gamedatas->enery > 0 || ui.gamedatas->hasbreadornot != 1) return;
    ui.gamedatas->enery = 8;
    ui.gamedatas->hasbreadornot = 0;
    ui.gamedatas->saveBreadEaten();
    ui.energyval->setText(std::to_string(ui.gamedatas->enery));
    ui.pannofood->setActive(false);
}

void AllCsrd::nextcook() {
    ui.trace2->setPosition(ui.trace2->position() - Vec3{0, 10, 0});
    for (SceneObject* bubble : {ui.P1listen, ui.P2listen, ui.P3listen, ui.P4listen})
        bubble->setPosition(bubble->position() - Vec3{0, 20, 0});

    // Every hand counts towards the wind round, dealer repeats and drawn hands included.
    turn.cook += 1;
    if (turn.cook > 4) {
        turn.wind = turn.wind >= 4 ? 1 : turn.wind + 1;
        turn.cook = 1;
        ui.windobj->setSprite("Pic/UI/" + std::to_string(turn.wind + 27));
    }
    wall.drawfrombackup = 2;
    turn.laststep = kOrdinaryStep;
    options.speciallisten = 0;

    // activeplayer is the winner, or 0 after a drawn hand.
    if (turn.activeplayer == turn.boss) {
        scoring.continueboss += 1;
        if (scoring.continueboss > 4) turn.boss = turn.boss % 4 + 1;
    } else if (turn.activeplayer != 0) {
        turn.boss = turn.activeplayer;
    } else {
        turn.boss = turn.boss % 4 + 1;
    }

    for (SceneObject* obj : ui.listfanpic) platform().scene().destroy(obj);
    for (SceneObject* obj : ui.eatencards) platform().scene().destroy(obj);
    ui.listfanpic.clear();
    ui.eatencards.clear();
    ui.drawnHandText->setText("");
    ui.scrollview->setActive(false);

    // One path for all 144 backs: a literal per call would build a string each time. A piece
    // whose materials have not changed since its back was last set here still has that back.
    static const std::string back = "Pic/Materials/back";
    for (int tile = 0; tile < kTileCount; ++tile) {
        SceneObject& card = piece(tile);
        if (card.materialsVersion() == plainBackAt_[tile]) continue;
        card.setMaterial(5, back);
        plainBackAt_[tile] = card.materialsVersion();
    }

    setPosWinds();
    for (int p = 1; p <= 4; ++p) {
        player& s = seat(Seat(p));
        s.todotype = 10;
        s.handlist.clear();
        s.openlist.clear();
        s.flowerlist.clear();
        s.throwlist.clear();
        s.listenlist.clear();
        s.listenind = 0;
        s.splisten = 0;
        s.aistate = 1;
    }
    showBoss();
    offerTools();
}

}  // namespace hk
