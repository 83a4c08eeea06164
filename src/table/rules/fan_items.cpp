/*
 * Picks a picture path prefix by table and appends the item number unchecked; a table value
 * outside the three gives an empty string.
 */
#include "table/rules/fan_items.hpp"

namespace hk {

std::string fanPicture(FanTable table, int number) {
    switch (table) {
        case FanTable::hongkong:
            return "Pic/UI/h" + std::to_string(number);
        case FanTable::guangdong:
            return "Pic/UI/z" + std::to_string(number);
        case FanTable::third:
            return "Pic/UI/zz" + std::to_string(number);
    }
    return {};
}

}  // namespace hk
