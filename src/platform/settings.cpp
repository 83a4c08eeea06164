/*
 * Turns the computer speed setting into a multiplier for waits, with 1 as the normal case.
 */
#include "platform/settings.hpp"

namespace hk {

double waitScale(ComputerSpeed speed) {
    switch (speed) {
        case ComputerSpeed::fast:
            return 0.5;
        case ComputerSpeed::instant:
            return 0;
        case ComputerSpeed::normal:
            break;
    }
    return 1;
}

}  // namespace hk
