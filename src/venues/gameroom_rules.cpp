#include "venues/gameroom_rules.hpp"

#include <algorithm>
#include <cmath>

namespace hk {

namespace {

int64_t tillPrice(int64_t money, float rate, int64_t lowest) {
    float price = float(money) * rate / 100.0f;
    // nearbyint rounds halves to even under the default rounding mode.
    return std::max(int64_t(std::nearbyint(price)), lowest);
}

const std::string kNeed1600 = "要擁有 1600 蚊，先可以玩三翻起胡。";
const std::string kNeed1800 = "要擁有 1800 蚊，先可以玩中級枱。";
const std::string kNeed2000 = "要擁有 2000 蚊，先可以玩大鑊飯枱。";

}  // namespace

int64_t fastFoodPrice(int64_t money) { return tillPrice(money, 2.8f, 50); }

int64_t fastBreadPrice(int64_t money) { return tillPrice(money, 2.3f, 40); }

std::optional<TableChoice> tableChoice(int table, int button) {
    struct Row {
        int table, button;
        TableChoice choice;
    };
    // The plain games of tables 1 and 2 only ask for money above 0, which is checked first.
    static const Row rows[] = {
        {1, 0, {1, 1, "", 0}},           {2, 0, {4, 1, "", 0}},
        {2, 3, {5, 1600, kNeed1600, 3}}, {3, 0, {2, 1800, kNeed1800, 0}},
        {3, 3, {3, 1800, kNeed1800, 3}}, {4, 0, {6, 1800, kNeed1800, 0}},
        {4, 5, {7, 1800, kNeed1800, 5}}, {5, 0, {8, 2000, kNeed2000, 0}},
        {5, 5, {9, 2000, kNeed2000, 5}},
    };
    for (const Row& r : rows)
        if (r.table == table && r.button == button) return r.choice;
    return std::nullopt;
}

std::string tableNeeds(int table) {
    std::string lines;
    for (int button : {0, 3, 5}) {
        auto choice = tableChoice(table, button);
        if (!choice) continue;
        std::string fan = choice->minimumfan == 0   ? "唔使番起胡"
                          : choice->minimumfan == 3 ? "三番起胡"
                                                    : "五番起胡";
        // The plain games of tables 1 and 2 only ask for money above 0.
        std::string need = choice->shortmessage.empty() ? "有錢就玩得。" : choice->shortmessage;
        if (!lines.empty()) lines += "\n";
        lines += fan + "：" + need;
    }
    return lines;
}

}  // namespace hk
