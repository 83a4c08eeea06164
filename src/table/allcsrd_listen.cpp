// Ready hands: the analysis, the human's after-draw prompt and the computers' declarations.
// Until the ready-hand rules decide here, no hand is ready: the analysis finds no option and
// each check goes on as for a hand that is not ready.
#include "table/allcsrd.hpp"

namespace hk {

// The options of a hand; the single option (-1) when it is not ready.
std::vector<std::vector<int>> AllCsrd::listen(const std::vector<int>& /*handL*/) {
    speciallisten = 0;
    return {{-1}};
}

// After-draw step 3 for the human: a declared hand throws its fresh tile; otherwise he may tap.
void AllCsrd::p1checkall() {
    if (seat(activeplayer).listenind == 3) {
        turnstoaction(3);
        return;
    }
    player1turn = 1;
}

// fromdraworeat 1: after a computer's draw (next after-draw step); 2: after a claim (discard).
void AllCsrd::checklisten(int fromdraworeat) {
    if (seat(activeplayer).listenind == 3 || fromdraworeat != 1) {
        turnstoaction(3);
        return;
    }
    nextafterdrawstep();
}

void AllCsrd::choosetolisten(int /*p*/) {}

}  // namespace hk
