#pragma once

#include "table/rules/vocabulary.hpp"

namespace hk::tool {

constexpr int kModeCount = 9;

// What a table mode means for a win: its rule set and its minimum fan.
struct TableRules {
    int mode = 1;
    RuleSet ruleSet{1};
    int fanrequired = 0;
};

// The rules of table mode `mode` (1..9) as the table scene sets itself up for it.
TableRules tableRules(int mode);

// "Hong Kong", "Guangdong" or "third table": the item tables a rule set scores with.
const char* ruleSetName(RuleSet rules);

}  // namespace hk::tool
