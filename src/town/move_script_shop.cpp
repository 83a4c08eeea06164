// The street shop (shoes, the bag and the six items), the bakery counter and the item panel.
// Every purchase needs strictly more money than its price.

#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "town/move_script.hpp"

namespace hk {

namespace {

constexpr int64_t kShoePrice = 500;
constexpr int64_t kBagPrice = 1000;
constexpr int64_t kBreadPrice = 24;
constexpr int kCash = 0, kErr = 2;
constexpr int kPrice = 1, kCount = 2, kCapacity = 3;
// Item rows shown by the shop: labels 10 + 5r hold their names, 11 + 5r to 14 + 5r the data.
constexpr int kFirstItemLabel = 10;
constexpr int kItemCells = 6 * 5;

// Text labels under an object, depth first in child order.
void collectLabels(SceneObject& at, std::vector<SceneObject*>& out) {
    for (const auto& child : at.children()) {
        if (child->label()) out.push_back(child.get());
        collectLabels(*child, out);
    }
}

}  // namespace

void MoveScript::shopstufffun() {
    panmove->setActive(false);
    panshop->setActive(true);
    waypanel->setActive(false);
    std::vector<SceneObject*> labels;
    collectLabels(*require("Canvas/shopp/ScrollView/Viewport"), labels);
    const int n = static_cast<int>(labels.size());
    showMoney();
    shopdata = &gamedatas->alltools;
    if (n > 2) labels[2]->setText(std::to_string(gamedatas->hasshoeornot));
    if (n > 7) labels[7]->setText(std::to_string(gamedatas->hasbagornot));
    // Extra labels beyond the six item rows are left alone rather than read past the table.
    for (int k = 0; k + kFirstItemLabel < n && k < kItemCells; ++k)
        if (k % 5 != 0)
            labels[kFirstItemLabel + k]->setText(std::to_string((*shopdata)[k / 5][k % 5]));
}

void MoveScript::shopit1buy() {
    if (gamedatas->money > kShoePrice && gamedatas->hasshoeornot == 0) {
        play(kCash, 0.5f);
        gamedatas->hasshoeornot = 1;
        gamedatas->money -= kShoePrice;
        speed = 3;
        shopstufffun();
    } else {
        play(kErr);
    }
}

void MoveScript::shopit2buy() {
    if (gamedatas->money > kBagPrice && gamedatas->hasbagornot == 0) {
        play(kCash, 0.5f);
        gamedatas->hasbagornot = 1;
        gamedatas->money -= kBagPrice;
        gamedatas->updatebag();
        shopstufffun();
    } else {
        play(kErr);
    }
}

void MoveScript::shopitotbuy(int i) {
    if (i < 0 || i >= 6) return;  // a button naming no item row
    auto& item = gamedatas->alltools[i];
    if (item[kPrice] < gamedatas->money && item[kCount] < item[kCapacity]) {
        play(kCash, 0.5f);
        gamedatas->money -= item[kPrice];
        item[kCount] += 1;
        shopstufffun();
    } else {
        play(kErr);
    }
}

void MoveScript::nicebreadbuy() {
    if (gamedatas->money > kBreadPrice && gamedatas->hasbreadornot == 0) {
        play(kCash);
        gamedatas->hasbreadornot = 1;
        gamedatas->money -= kBreadPrice;
        showMoney();
        breadtalk->setText("多謝幫襯！個包放咗入袋，打麻雀攰咗可以食。");
    } else {
        play(kErr);
        breadtalk->setText(gamedatas->hasbreadornot != 0 ? "你身上已經有一個包，食咗先再買啦。"
                                                         : "唔夠錢呀，要多過 24 蚊先買得。");
    }
}

void MoveScript::toolpanclick() {
    // A second press while open would lose the fortune-spot flag kept aside.
    if (pantool->active()) return;
    readytodrawt = readytodraw;
    readytodraw = 0;
    pantool->setActive(true);
    pantoolbd->setActive(gamedatas->hasbreadornot == 1);
    pantoolsh->setActive(gamedatas->hasshoeornot == 1);
    pantoolbg->setActive(gamedatas->hasbagornot == 1);
    std::vector<SceneObject*> labels;
    collectLabels(*pantool, labels);
    for (size_t row = 0; row < 6 && row < labels.size(); ++row)
        labels[row]->setText(std::to_string(gamedatas->alltools[row][kCount]));
}

void MoveScript::toolpanback() {
    pantool->setActive(false);
    readytodraw = readytodrawt;
}

}  // namespace hk
