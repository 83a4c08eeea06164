/*
 * Turns a win's fan into money changes for the four seats and into the panel's texts. settleFan
 * first rules out a false win, then takes the amount from basePayment and splits it, and
 * winnerLabel reads the flags it set. The changes of a settled win add up to zero.
 */
#include "table/rules/fan_settle.hpp"

#include <algorithm>
#include <cmath>

#include "table/rules/fan_count.hpp"
#include "table/rules/fan_items.hpp"

namespace hk {

int64_t basePayment(int fan, RuleSet rules) {
    if (fan <= 0) return hongKongTable(rules) ? 20 : 10;
    // Capping before the shift bounds the shift count; below the cap, 3 fan give 8 + 20 = 28.
    if (hongKongTable(rules)) return (int64_t{1} << std::min(fan, kHongKongFanCap)) + 20;
    // Float on purpose: the payments are those of the single-precision power.
    const float power = std::min(static_cast<float>(fan) / 110.0f + 2.0f, 2.5f);
    // At 10 fan the exponent is about 2.09 and the power about 123.3, so 133 is returned; the
    // exponent stops growing at 55 fan.
    return static_cast<int64_t>(std::pow(static_cast<float>(fan), power)) + 10;
}

Settlement settleFan(int fan, int fanrequired, RuleSet rules, int selfdraw, Seat winningSeat,
                     Seat discarder) {
    const int winner = winningSeat.number(), loseplayer = discarder.number();
    Settlement s;
    if (winner < 1 || winner > 4) return s;
    if (fan < fanrequired) {
        s.falsewin = true;
        for (int seat = 1; seat <= 4; ++seat) s.change[seat] = kFalseWinReceived;
        s.change[winner] = -kFalseWinPaid;
        return s;
    }
    const int64_t b = basePayment(fan, rules);
    s.selfdraw = selfdraw == 1 || loseplayer == winner || loseplayer < 1 || loseplayer > 4;
    if (s.selfdraw) {
        // The loop also charges the winner, whose slot is then overwritten. Halving first keeps
        // the sum zero: 133 costs each payer 66 and brings 198.
        for (int seat = 1; seat <= 4; ++seat) s.change[seat] = -(b / 2);
        s.change[winner] = 3 * (b / 2);
    } else {
        s.change[winner] = b;
        s.change[loseplayer] = -b;
    }
    return s;
}

std::string moneyBeforeLabel(int64_t money) { return "之前有 : " + std::to_string(money); }

std::string moneyAfterLabel(int64_t money) { return "而家有 : " + std::to_string(money); }

std::string winnerLabel(const Settlement& settlement, int fan) {
    const std::string n = std::to_string(fan);
    if (settlement.falsewin) return "詐胡! 只有 " + n + " 番!";
    if (settlement.selfdraw) return "自摸: " + n + " 番!";
    return "食胡: " + n + " 番!";
}

std::string discarderLabel(int fan) { return "出銃: " + std::to_string(fan) + " 番!"; }

int achievementValue(int64_t money2, int64_t money3, int64_t money4) {
    const int broke = (money2 < 0) + (money3 < 0) + (money4 < 0);
    if (broke == 3) return 20;
    return broke > 0 ? 10 : 0;
}

}  // namespace hk
