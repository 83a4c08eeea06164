// Items at the table. Until the items are in, the panel does not open; the offer before a hand
// can only be passed, and the item buttons that would call the operations below are never shown.
#include "table/allcsrd.hpp"

namespace hk {

void AllCsrd::opentoolpanel() {}

void AllCsrd::toolseltouse(int /*ind*/) {}

void AllCsrd::toolusego() {}

void AllCsrd::selectcardsam(int /*ind*/) {}

void AllCsrd::toolmglass(int /*stepi*/) {}

void AllCsrd::toolbadhand(int /*stepi*/) {}

void AllCsrd::reshuffcontin() {}

}  // namespace hk
