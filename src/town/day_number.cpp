#include "town/day_number.hpp"

#include <array>

namespace hk {

namespace {

constexpr int kFirstYear = 1995;

// Days before months 2 to 12, then the length of the year.
constexpr std::array<int, 12> kCommonYear = {31,  59,  90,  120, 151, 181,
                                             212, 243, 273, 304, 334, 365};
constexpr std::array<int, 12> kLeapYear = {31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

}  // namespace

std::optional<int> dayNumber(const Date& date) {
    if (date.year < kFirstYear) return std::nullopt;
    const int y = date.year - kFirstYear;
    // 1996 is the first leap year counted, so years 2 and 3 of every four carry its extra day.
    int days = 365 * y + y / 4 + (y % 4 >= 2 ? 1 : 0);
    if (date.month >= 2 && date.month <= 12) {
        const auto& table = date.year % 4 == 0 ? kLeapYear : kCommonYear;
        days += table[date.month - 2];
    }
    return days + date.day;
}

}  // namespace hk
