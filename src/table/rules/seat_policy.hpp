#pragma once

#include <cstdint>

#include "table/rules/vocabulary.hpp"

namespace hk {

// Which policy plays a computer seat. `table` is what the rule set specifies (the keep-score
// policy where hkorgd is 1 or 3, else the suit-collecting one, each with its claim rules);
// `keepScore` and `suitCollecting` force one of those two at any table; `strong` is the opt-in
// stronger opponent.
enum class SeatPolicy : uint8_t { table, keepScore, suitCollecting, strong };

// The rule set whose computer behaviour a seat of `policy` follows at a table of `rules`: the
// table's own, or the nearest code that picks the forced policy (scoring always follows the
// table's real rule set).
constexpr RuleSet policyRuleSet(SeatPolicy policy, RuleSet rules) {
    const int hkorgd = rules.hkorgd();
    const bool keepScoreTable = rules.claimsEverything();
    if (policy == SeatPolicy::keepScore && !keepScoreTable) return RuleSet(hkorgd <= 2 ? 1 : 3);
    if (policy == SeatPolicy::suitCollecting && keepScoreTable) return RuleSet(hkorgd + 1);
    return rules;
}

}  // namespace hk
