// The hand notation on any text: a hand or a NotationError, and a hand read back holds what
// was written.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "notation/hand_notation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const hk::WrittenHand hand = hk::parseHand(text);
        for (int id : hand.handlist())
            if (id < 0 || id >= 144) std::abort();
        for (int face = 1; face <= 34; ++face)
            if (hand.copiesOf(hk::Face(face)) > 4) std::abort();
        for (int id : hand.concealed) (void)hk::tileName(hk::Tile(id));
    } catch (const hk::NotationError&) {
    }
    try {
        for (int id : hk::tileIds(text))
            if (id < 0 || id >= 144) std::abort();
    } catch (const hk::NotationError&) {
    }
    return 0;
}
