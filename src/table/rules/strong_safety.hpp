#pragma once

#include <array>

#include "table/rules/seat_view.hpp"

namespace hk {

// How dangerous each discard is to the seat that decides, from what it sees: a seat that has
// declared ready, or one whose melds show a large hand (one suit, dragons, winds) or that has
// melded three times, may win on it.
struct Threats {
    float level = 0;                         // 0 nobody threatens .. 1 a declared ready hand
    std::array<float, kFaceSlots> danger{};  // by face slot: level times the chance to deal in
};

// `unseen` as from unseenFaces(view).
Threats readThreats(const SeatView& view, const HandCounts& unseen);

}  // namespace hk
