/*
 * Shows the fan list a page at a time in the rows of a scene panel. Button calls go through the
 * method table to showList, turnPage or chooseRules, which set the page or rule set and then
 * refill the panel. start looks for a table in the scene; when there is one its rules decide what
 * is listed, otherwise the panel's own choice does.
 */
#include "table/fan_list_panel.hpp"

#include <algorithm>
#include <string>

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "table/allcsrd.hpp"
#include "table/fan_list.hpp"

namespace hk {

namespace {

const ButtonMethods<FanListPanel>& methods() {
    static const ButtonMethods<FanListPanel> m = {
        {"Btnfanlist",
         [](FanListPanel& p, int arg) { p.showList(arg == 2 ? !p.object().active() : arg != 0); }},
        {"Btnfanpage", [](FanListPanel& p, int arg) { p.turnPage(arg); }},
        {"Btnfanrules", [](FanListPanel& p, int arg) { p.chooseRules(arg); }},
    };
    return m;
}

}  // namespace

void FanListPanel::start() {
    SceneObject* card = platform().scene().find("AllCard");
    // A scene without a table leaves this null, which is a normal state that ruleSet, chooseRules
    // and fill each test for.
    table_ = card ? card->get<AllCsrd>() : nullptr;
}

bool FanListPanel::call(std::string_view method, int arg) {
    return callButton(methods(), *this, method, arg);
}

bool FanListPanel::handlesCall(std::string_view method) const {
    return methods().count(method) > 0;
}

RuleSet FanListPanel::ruleSet() const { return table_ ? table_->rules() : rules_; }

void FanListPanel::chooseRules(int hkorgd) {
    // At a table the choice is ignored, as the list must match the rules being played; codes other
    // than 1, 3 and 5 are ignored too.
    if (table_ || (hkorgd != 1 && hkorgd != 3 && hkorgd != 5)) return;
    rules_ = RuleSet(hkorgd);
    // The new rule set may have fewer pages, so the old page number might lie past its end.
    page_ = 0;
    fill();
}

int FanListPanel::pages() const {
    const size_t rows = fanListRows(ruleSet()).size();
    // Rounds up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages.
    return static_cast<int>((rows + kRowsPerPage - 1) / kRowsPerPage);
}

void FanListPanel::showList(bool shown) {
    page_ = 0;
    if (shown) fill();
    object().setActive(shown);
}

void FanListPanel::turnPage(int by) {
    // Turning past either end stays on the first or last page; the inner max keeps the upper bound
    // at 0 even for an empty list.
    page_ = std::clamp(page_ + by, 0, std::max(0, pages() - 1));
    fill();
}

void FanListPanel::fill() {
    SceneObject& panel = object();
    const RuleSet code = ruleSet();
    std::string title = "番種表　" + ruleSetWords(code) + "　";
    if (table_) title += minimumWords(table_->scoring.fanrequired) + "　";
    title += capWords(code);
    if (SceneObject* t = panel.find("Title")) t->setText(title);

    const std::vector<FanListRow> rows = fanListRows(code);
    const size_t first = static_cast<size_t>(page_) * kRowsPerPage;
    for (size_t k = 0; k < kRowsPerPage; ++k) {
        SceneObject* row = panel.find("Row" + std::to_string(k));
        if (!row) continue;
        // With 45 rows, page 2 starts at row 40, so the first five slots are filled and the other
        // fifteen hidden.
        const bool used = first + k < rows.size();
        row->setActive(used);
        if (!used) continue;
        const FanListRow& r = rows[first + k];
        if (SceneObject* o = row->find("Item")) o->setSprite(fanPicture(r.table, r.number));
        if (SceneObject* o = row->find("Name")) o->setText(std::string(r.name));
        if (SceneObject* o = row->find("Value")) o->setText(std::to_string(r.value) + " 番");
        if (SceneObject* o = row->find("Line")) o->setText(std::string(r.description));
    }
    if (SceneObject* p = panel.find("Page"))
        p->setText("第 " + std::to_string(page_ + 1) + " / " + std::to_string(pages()) + " 頁");
}

}  // namespace hk
