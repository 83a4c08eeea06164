#include "table/btn_script.hpp"

#include <array>

#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"

namespace hk {

namespace {

struct Button {
    std::string_view name;
    void (*press)(BtnScript& self, AllCsrd& table, int arg);
};

// Leaving the table: a save point, then the other scene.
void leaveFor(BtnScript& self, const std::string& scene) {
    self.gamedatas->savepoint();
    self.platform().scenes->load(scene);
}

// The checks leave each option as a pair of hand positions: chow option k (1..3) in entries
// 2k-1 and 2k of usefulornotarr, concealed kong k in those of detecteddsteelind, whose entries 7
// and 8 hold the added kong. The buttons pass them on unchanged.
void chow(AllCsrd& t, int k) {
    t.choosetoup(1, t.options.usefulornotarr[2 * k - 1], t.options.usefulornotarr[2 * k]);
}
void darkkong(AllCsrd& t, int k) {
    t.choosetodsteel(1, t.options.detecteddsteelind[2 * k - 1], t.options.detecteddsteelind[2 * k]);
}

constexpr std::array kButtons = {
    Button{"Btnstart", [](BtnScript&, AllCsrd& t, int i) { t.Gamestart(i); }},
    Button{"Btnfindowner", [](BtnScript&, AllCsrd& t, int) { t.throwdiceforboss(); }},
    Button{"Btnowner", [](BtnScript&, AllCsrd& t, int) { t.dicemove(6); }},
    Button{"Btnup1", [](BtnScript&, AllCsrd& t, int) { chow(t, 1); }},
    Button{"Btnup2", [](BtnScript&, AllCsrd& t, int) { chow(t, 2); }},
    Button{"Btnup3", [](BtnScript&, AllCsrd& t, int) { chow(t, 3); }},
    Button{"Btncol", [](BtnScript&, AllCsrd& t, int) { t.choosetocol(1, t.options.usefulornot); }},
    Button{"Btnsteel",
           [](BtnScript&, AllCsrd& t, int) { t.choosetosteel(1, t.options.usefulornot); }},
    Button{"Btnpass", [](BtnScript&, AllCsrd& t, int) { t.choosetopass(); }},
    Button{"Btndarksteel1", [](BtnScript&, AllCsrd& t, int) { darkkong(t, 1); }},
    Button{"Btndarksteel2", [](BtnScript&, AllCsrd& t, int) { darkkong(t, 2); }},
    Button{"Btndarksteel3", [](BtnScript&, AllCsrd& t, int) { darkkong(t, 3); }},
    Button{"Btnaddsteel",
           [](BtnScript&, AllCsrd& t, int) {
               t.choosetoasteel(1, t.options.detecteddsteelind[7], t.options.detecteddsteelind[8]);
           }},
    Button{"Btnlisten", [](BtnScript&, AllCsrd& t, int) { t.choosetolisten(1); }},
    Button{"Btnnextcook", [](BtnScript&, AllCsrd& t, int) { t.checknextcook(); }},
    Button{"Btneat",
           [](BtnScript&, AllCsrd& t, int) {
               // A win on his own draw when it is his turn, else on the discard in play.
               const int d = t.turn.activeplayer == 1 ? 1 : 0;
               t.choosetowin(1, d, d);
           }},
    Button{"Btneatbread", [](BtnScript&, AllCsrd& t, int) { t.eatbread(); }},
    Button{"Btnbackgamerom", [](BtnScript& b, AllCsrd&, int) { leaveFor(b, "GameRoom"); }},
    Button{"Btnbackmanual", [](BtnScript& b, AllCsrd&, int) { leaveFor(b, "0"); }},
    Button{"Btntoolseluse", [](BtnScript&, AllCsrd& t, int i) { t.toolseltouse(i); }},
    Button{"Btntoolusego", [](BtnScript&, AllCsrd& t, int) { t.toolusego(); }},
    Button{"Btnaddminuscard", [](BtnScript&, AllCsrd& t, int i) { t.selectcardsam(i); }},
    Button{"Btnmglasslook", [](BtnScript&, AllCsrd& t, int i) { t.toolmglass(i); }},
    Button{"Btnbadhand", [](BtnScript&, AllCsrd& t, int i) { t.toolbadhand(i); }},
    Button{"Btnreshuffcon", [](BtnScript&, AllCsrd& t, int) { t.reshuffcontin(); }},
};

const Button* findButton(std::string_view method) {
    for (const Button& b : kButtons)
        if (b.name == method) return &b;
    return nullptr;
}

}  // namespace

void BtnScript::start() {
    alldata = platform().scene().find("AllGameData");
    gamedatas = alldata ? alldata->get<Allgamedatanodestory>() : nullptr;
}

bool BtnScript::handles(std::string_view method) { return findButton(method) != nullptr; }

bool BtnScript::call(std::string_view method, int arg) {
    const Button* b = findButton(method);
    if (!b) return false;
    b->press(*this, findbehaviour<AllCsrd>(platform().scene(), "AllCard"), arg);
    return true;
}

}  // namespace hk
