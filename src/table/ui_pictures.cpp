/*
 * Hands out picture paths by number: 0 to 39 from a table built on the first call, other numbers
 * by building the string afresh.
 */
#include "table/ui_pictures.hpp"

#include <array>

namespace hk {

namespace {

std::string makePicture(int number) { return "Pic/UI/" + std::to_string(number); }

}  // namespace

const std::string& uiPicture(int number) {
    static const std::array<std::string, 40> kMade = [] {
        std::array<std::string, 40> made;
        for (size_t n = 0; n < made.size(); ++n) made[n] = makePicture(static_cast<int>(n));
        return made;
    }();
    if (number >= 0 && number < static_cast<int>(kMade.size()))
        return kMade[static_cast<size_t>(number)];
    // A plain local would leave the returned reference dangling.
    thread_local std::string other;
    other = makePicture(number);
    return other;
}

}  // namespace hk
