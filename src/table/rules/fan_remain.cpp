#include "table/rules/fan_checks.hpp"

namespace hk {

int findremaincard2(Face face, std::span<const player* const> seats) {
    const int cardUI = face.index();
    int unseen = 4;
    for (const player* seat : seats) {
        if (seat == nullptr) continue;
        for (const std::vector<int>& meld : seat->openlist) {
            if (meld.size() == 4 && faceIndex(meld[0]) == cardUI) return 0;
            // Of a pong or chow the third tile, the claimed discard, is left out.
            if (meld.size() == 3)
                for (int k = 0; k < 2; ++k) unseen -= faceIndex(meld[k]) == cardUI;
        }
    }
    for (const player* seat : seats) {
        if (seat == nullptr) continue;
        for (int t : seat->throwlist) unseen -= t >= 0 && faceIndex(t) == cardUI;
    }
    return unseen;
}

}  // namespace hk
