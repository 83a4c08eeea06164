/*
 * Strikes out, in place, the items of one win that another set item covers, working across all
 * three arrays in a single pass from top to bottom. Slots are only cleared, never set, so a second
 * run would change nothing.
 */
#include "table/rules/fan_overlap.hpp"

namespace hk {

void removeOverlaps(FanItems& items) {
    HkItems& h = items.hk;
    GdItems& g = items.gd;
    ThirdItems& t = items.ot;
    using namespace hkfan;
    using namespace gdfan;
    using namespace otfan;

    if (h[small3dollar] || h[big3dollar]) h[red] = h[green] = h[white] = 0;
    if (h[clean1type]) t[nowords] = 0;
    if (h[mix91]) g[allbing91] = 0;
    if (h[thirteenback]) g[thirteenbad] = 0;
    if (h[small4happy] || h[big4happy]) t[threecontcol] = 0;
    if (h[clean91]) h[mix91] = g[allbing91] = t[nowords] = 0;
    // Clearing nobeg here keeps its own rule further down from firing, so a hand with both items
    // keeps selfdrawwin.
    if (h[fourdarkcol]) h[doorclear] = g[nobeg] = g[threedarkcol] = t[twodarkcol] = 0;
    if (h[eighteenmen]) t[twosteel] = t[threesteel] = 0;
    if (h[ninenines]) h[doorclear] = h[clean1type] = g[nobeg] = t[nowords] = 0;
    if (h[twosteelwin]) h[steeldrawwin] = t[twosteel] = 0;
    if (g[nobeg]) h[selfdrawwin] = h[doorclear] = 0;
    if (g[cleandragon]) t[halfdragon] = 0;
    if (g[threetype1line]) t[twohappy] = 0;
    if (g[big7pair]) g[normalhigh] = 0;
    if (g[threedarkcol]) t[twodarkcol] = 0;
    if (g[toohigh]) g[normalhigh] = 0;
    if (g[allwith1]) t[nowords] = 0;
    if (g[twonumber]) g[threenumber] = 0;
    if (g[allbig] || g[allmiddle] || g[allsmall]) t[nowords] = 0;
    // Must follow the cleandragon rule: halfdragon is already cleared by the time cleandragon
    // itself goes.
    if (g[twoheaddragon]) g[normalhigh] = g[cleandragon] = 0;
    if (g[threetype1col]) t[twotype1col] = 0;
    if (t[threesteel]) t[twosteel] = 0;
    if (t[fourcontcol]) t[threecontcol] = 0;
    if (t[fournormalhigh]) g[normalhigh] = g[toohigh] = 0;
    if (t[sevencontpair]) h[clean1type] = g[sevenpair] = 0;
}

}  // namespace hk
