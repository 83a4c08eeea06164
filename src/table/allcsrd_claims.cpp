// Claims of a discard (kong, pong, chow) and a seat's own kongs after its draw. Until the claim
// rules decide here, nobody claims: each check hands the chain on, and the claim buttons that
// would call the operations below are never shown.
#include "table/allcsrd.hpp"

namespace hk {

void AllCsrd::p1checkothers() { nextclaimstep(); }

void AllCsrd::otherchecksteel(int /*p*/) {
    matched = 0;
    nextclaimstep();
}

void AllCsrd::othercheckcol(int /*p*/) {
    matched = 0;
    nextclaimstep();
}

void AllCsrd::othercheckup(int /*p*/) {
    matched = 0;
    nextclaimstep();
}

void AllCsrd::checkdasteel() { nextafterdrawstep(); }

void AllCsrd::choosetosteel(int /*p*/, int /*ind*/) {}

void AllCsrd::choosetocol(int /*p*/, int /*ind*/) {}

void AllCsrd::choosetoup(int /*p*/, int /*ind1*/, int /*ind2*/) {}

void AllCsrd::choosetodsteel(int /*p*/, int /*lineorend*/, int /*ind*/) {}

void AllCsrd::choosetoasteel(int /*p*/, int /*oind*/, int /*hind*/) {}

}  // namespace hk
