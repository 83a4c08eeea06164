#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hk {

// Fast-food prices follow the player's money, reckoned in single precision as the counter's till
// always has: money x 2.8 / 100 for a meal and money x 2.3 / 100 for a bread, to the nearest
// whole number (a tie goes to the even one), never below 50 and 40.
int64_t fastFoodPrice(int64_t money);
int64_t fastBreadPrice(int64_t money);

// What a button of a table's panel starts: the table mode and the money it needs. The plain
// button passes 0, the fan buttons 3 and 5.
struct TableChoice {
    int mode;
    int64_t moneyneeded;
    std::string shortmessage;  // shown when the money is below the need
    int minimumfan;            // the fan a win needs at that table (the table setup's rule)
};
std::optional<TableChoice> tableChoice(int table, int button);

// What a table's panel says before the player chooses, one line per button, in the words of
// the refusals: "三番起胡：要擁有 1600 蚊，先可以玩三翻起胡。"
std::string tableNeeds(int table);

}  // namespace hk
