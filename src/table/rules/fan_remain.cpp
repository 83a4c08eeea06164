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
    // A discard of the face is a tile id of face index - 1 once divided by 4; a taken one (-1) is
    // no tile id once read unsigned.
    const auto faceofids = static_cast<unsigned>(cardUI - 1);
    for (const player* seat : seats) {
        if (seat == nullptr) continue;
        for (int t : seat->throwlist) unseen -= static_cast<unsigned>(t) / 4 == faceofids;
    }
    return unseen;
}

}  // namespace hk
