/*
 * Decides from the item table and the money whether a draw earns a free item and which row takes
 * it, leaving the table unchanged.
 */
#include "town/free_item.hpp"

namespace hk {

namespace {

constexpr int kCount = 2;
constexpr int kCapacity = 3;
// Players carrying more than this many table items (items 3 to 6) get nothing free.
constexpr int kMostSmallItems = 23;
constexpr int64_t kMostMoney = 9999;
constexpr int kLastPlainStick = 196;

}  // namespace

bool getsFreeItem(const ItemTable& tools, int64_t money) {
    int carried = 0;
    for (int row = 2; row <= 5; ++row) carried += tools[row][kCount];
    return carried <= kMostSmallItems && money <= kMostMoney;
}

int freeItemRow(const ItemTable& tools, int stick) {
    if (stick > kLastPlainStick) {
        for (int row = 0; row <= 1; ++row)
            if (tools[row][kCount] < tools[row][kCapacity]) return row;
        return -1;
    }
    // The half rounds down: with capacity 5 the limit is 2, so a row carrying 2 is passed over.
    for (int row = 2; row <= 5; ++row)
        if (tools[row][kCount] < tools[row][kCapacity] / 2) return row;
    return -1;
}

}  // namespace hk
