#include "venues/gameroom_rules.hpp"

#include <algorithm>
#include <cmath>

namespace hk {

namespace {

int64_t tillprice(int64_t money, float rate, int64_t lowest) {
    float price = float(money) * rate / 100.0f;
    // nearbyint rounds halves to even under the default rounding mode.
    return std::max(int64_t(std::nearbyint(price)), lowest);
}

const std::string kNeed1600 = "要擁有 1600 蚊，先可以玩三翻起胡。";
const std::string kNeed1800 = "要擁有 1800 蚊，先可以玩中級枱。";
const std::string kNeed2000 = "要擁有 2000 蚊，先可以玩大鑊飯枱。";

}  // namespace

int64_t fastfoodprice(int64_t money) { return tillprice(money, 2.8f, 50); }

int64_t fastbreadprice(int64_t money) { return tillprice(money, 2.3f, 40); }

std::optional<TableChoice> tablechoice(int table, int button) {
    struct Row {
        int table, button;
        TableChoice choice;
    };
    // The plain games of tables 1 and 2 only ask for money above 0, which is checked first.
    static const Row rows[] = {
        {1, 0, {1, 1, ""}},           {2, 0, {4, 1, ""}},           {2, 3, {5, 1600, kNeed1600}},
        {3, 0, {2, 1800, kNeed1800}}, {3, 3, {3, 1800, kNeed1800}}, {4, 0, {6, 1800, kNeed1800}},
        {4, 5, {7, 1800, kNeed1800}}, {5, 0, {8, 2000, kNeed2000}}, {5, 5, {9, 2000, kNeed2000}},
    };
    for (const Row& r : rows)
        if (r.table == table && r.button == button) return r.choice;
    return std::nullopt;
}

}  // namespace hk
