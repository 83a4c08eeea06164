#include "table/btn_script.hpp"

#include <string>

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"

namespace hk {

namespace {

// The table the buttons drive, looked up when a button is pressed.
AllCsrd& tableOf(BtnScript& b) { return findBehaviour<AllCsrd>(b.platform().scene(), "AllCard"); }

// Leaving the table: a save point, then the other scene.
void leaveFor(BtnScript& self, const std::string& scene) {
    self.gamedatas->savePoint();
    self.platform().scenes->load(scene);
}

// The checks leave each option as a pair of hand positions: chow option k (1..3) in entries
// 2k-1 and 2k of usefulornotarr, concealed kong k in those of detecteddsteelind, whose entries 7
// and 8 hold the added kong. The buttons pass them on unchanged.
void chow(AllCsrd& t, int k) {
    t.choosetoup(kHumanSeat, t.options.usefulornotarr[2 * k - 1], t.options.usefulornotarr[2 * k]);
}
void darkKong(AllCsrd& t, int k) {
    t.choosetodsteel(kHumanSeat, t.options.detecteddsteelind[2 * k - 1],
                     t.options.detecteddsteelind[2 * k]);
}
void addedKong(AllCsrd& t) {
    t.choosetoasteel(kHumanSeat, t.options.detecteddsteelind[7], t.options.detecteddsteelind[8]);
}
// A win on his own draw when it is his turn, else on the discard in play.
void win(AllCsrd& t) {
    const int d = t.turn.activeplayer == 1 ? 1 : 0;
    t.choosetowin(kHumanSeat, d, d);
}

const ButtonMethods<BtnScript>& buttons() {
    static const ButtonMethods<BtnScript> methods = {
        {"Btnstart", [](BtnScript& b, int i) { tableOf(b).Gamestart(i); }},
        {"Btnfindowner", [](BtnScript& b, int) { tableOf(b).throwdiceforboss(); }},
        {"Btnowner", [](BtnScript& b, int) { tableOf(b).dicemove(6); }},
        {"Btnup1", [](BtnScript& b, int) { chow(tableOf(b), 1); }},
        {"Btnup2", [](BtnScript& b, int) { chow(tableOf(b), 2); }},
        {"Btnup3", [](BtnScript& b, int) { chow(tableOf(b), 3); }},
        {"Btncol",
         [](BtnScript& b, int) {
             AllCsrd& t = tableOf(b);
             t.choosetocol(kHumanSeat, t.options.usefulornot);
         }},
        {"Btnsteel",
         [](BtnScript& b, int) {
             AllCsrd& t = tableOf(b);
             t.choosetosteel(kHumanSeat, t.options.usefulornot);
         }},
        {"Btnpass", [](BtnScript& b, int) { tableOf(b).choosetopass(); }},
        {"Btndarksteel1", [](BtnScript& b, int) { darkKong(tableOf(b), 1); }},
        {"Btndarksteel2", [](BtnScript& b, int) { darkKong(tableOf(b), 2); }},
        {"Btndarksteel3", [](BtnScript& b, int) { darkKong(tableOf(b), 3); }},
        {"Btnaddsteel", [](BtnScript& b, int) { addedKong(tableOf(b)); }},
        {"Btnlisten", [](BtnScript& b, int) { tableOf(b).choosetolisten(kHumanSeat); }},
        {"Btnnextcook", [](BtnScript& b, int) { tableOf(b).checknextcook(); }},
        {"Btneat", [](BtnScript& b, int) { win(tableOf(b)); }},
        {"Btneatbread", [](BtnScript& b, int) { tableOf(b).eatbread(); }},
        {"Btnbackgamerom", [](BtnScript& b, int) { leaveFor(b, "GameRoom"); }},
        {"Btnbackmanual", [](BtnScript& b, int) { leaveFor(b, "0"); }},
        {"Btntoolseluse", [](BtnScript& b, int i) { tableOf(b).toolseltouse(i); }},
        {"Btntoolusego", [](BtnScript& b, int) { tableOf(b).toolusego(); }},
        {"Btnaddminuscard", [](BtnScript& b, int i) { tableOf(b).selectcardsam(i); }},
        {"Btnmglasslook", [](BtnScript& b, int i) { tableOf(b).toolmglass(i); }},
        {"Btnbadhand", [](BtnScript& b, int i) { tableOf(b).toolbadhand(i); }},
        {"Btnreshuffcon", [](BtnScript& b, int) { tableOf(b).reshuffcontin(); }},
    };
    return methods;
}

}  // namespace

void BtnScript::start() {
    alldata = platform().scene().find("AllGameData");
    gamedatas = alldata ? alldata->get<Allgamedatanodestory>() : nullptr;
}

bool BtnScript::handles(std::string_view method) { return buttons().count(method) > 0; }

bool BtnScript::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg);
}

}  // namespace hk
