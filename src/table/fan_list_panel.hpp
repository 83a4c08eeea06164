#pragma once

#include <cstddef>
#include <string_view>

#include "platform/behaviour.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

class AllCsrd;

// The fan list panel ("Canvas/Fanlist"): every item of the table's rule sets, a page of rows at
// a time, each row the item's picture, name, fan at this table and one line on what it asks,
// under a title that gives the table's minimum and cap in words. The rules card opens it; away
// from a table (the instructions building) its own buttons choose the rule set to list.
class FanListPanel : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "FanListPanel";
    std::string_view typeName() const override { return kTypeName; }

    void start() override;
    // "Btnfanlist": arg 1 opens the panel on its first page, 0 closes it, 2 (the rules card)
    // does whichever it is not; "Btnfanpage": arg -1
    // and 1 turn a page back and on; "Btnfanrules": away from a table, lists the rule sets of
    // code arg (1 Hong Kong, 3 with Guangdong, 5 with the third table).
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;

    void showList(bool shown);
    void turnPage(int by);
    void chooseRules(int hkorgd);
    int page() const { return page_; }
    int pages() const;
    static constexpr size_t kRowsPerPage = 20;

  private:
    // The rule set of the table in this scene, or the one chosen away from a table.
    RuleSet ruleSet() const;
    void fill();

    AllCsrd* table_ = nullptr;
    int page_ = 0;
    RuleSet rules_{1};  // the rule sets listed away from a table
};

}  // namespace hk
