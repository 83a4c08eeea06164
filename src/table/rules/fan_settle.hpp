#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "table/rules/vocabulary.hpp"

namespace hk {

// What a false win costs the winner, and what each other seat receives from it.
constexpr int64_t kFalseWinPaid = 600;
constexpr int64_t kFalseWinReceived = 200;

// The amount a win of this many fan is worth. Hong Kong tables: 2 to the fan plus 20 (20 for 0
// fan; a fan above the cap pays as the cap). Elsewhere: fan to the power min(fan / 110 + 2, 2.5)
// in single precision, truncated, plus 10.
int64_t basePayment(int fan, RuleSet rules);

struct Settlement {
    std::array<int64_t, 5> change{};  // money change of seats 1..4; slot 0 unused
    bool falsewin = false;            // fan below the table's minimum: the winner pays
    bool selfdraw = false;            // paid by all three other seats
};

// Who pays whom. selfdraw 1: every other seat pays half the amount (truncated) and the winner
// gets three halves. Otherwise loseplayer pays the whole amount. A win on the winner's own tile
// (loseplayer is the winner, or names no seat) is paid as a self-draw: nobody discarded it.
//   fanrequired <- AllCsrd::fanrequired, rules <- AllCsrd::hkorgd,
//   winner <- AllCsrd::activeplayer, loseplayer <- AllCsrd::loseplayer
Settlement settleFan(int fan, int fanrequired, RuleSet rules, int selfdraw, Seat winner,
                     Seat loseplayer);

// Result panel texts: a seat's money before and after, and the winner's and discarder's lines.
std::string moneyBeforeLabel(int64_t money);
std::string moneyAfterLabel(int64_t money);
std::string winnerLabel(const Settlement& settlement, int fan);
std::string discarderLabel(int fan);

// The value to store under "saveachievementi" after a win, from the money of seats 2..4: 20 when
// all three are below zero, 10 when one or two are, 0 (store nothing) otherwise.
int achievementValue(int64_t money2, int64_t money3, int64_t money4);

}  // namespace hk
