/*
 * Sorts a subcommand's arguments into flags and operands once, in the constructor, and answers
 * later lookups from the result. Flags are stored under their full spelling, dashes included, so
 * lookups must use the same form. Bad input ends in a UsageError that starts with the command's
 * name; number checks wait until the value is asked for.
 */
#include "args.hpp"

#include <algorithm>
#include <charconv>

namespace hk::tool {

namespace {

bool listed(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Flags::Flags(std::string_view command, const std::vector<std::string>& args,
             std::initializer_list<std::string_view> valueFlags,
             std::initializer_list<std::string_view> switches, bool takesOperands)
    : command_(command) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = listed(valueFlags, arg);
        if (!takesValue && !listed(switches, arg)) {
            // Only a double dash marks a flag, so "-5" counts as an operand where operands are
            // allowed.
            if (arg.rfind("--", 0) == 0) throw UsageError(command_ + ": unknown flag " + arg);
            if (!takesOperands) throw UsageError(command_ + ": unexpected argument '" + arg + "'");
            operands_.push_back(arg);
            continue;
        }
        if (values_.count(arg)) throw UsageError(command_ + ": " + arg + " given twice");
        if (!takesValue) {
            // A switch is stored with empty text, so text() returns that for a given switch, not
            // the fallback.
            values_[arg] = "";
            continue;
        }
        // A following flag is not taken as the value: "--a --b" fails for "--a", while "--a -5" is
        // accepted.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
            throw UsageError(command_ + ": " + arg + " needs a value");
        // Advancing i here consumes the value, so the loop does not read it again as an operand.
        values_[arg] = args[++i];
    }
}

bool Flags::has(std::string_view flag) const { return values_.count(flag) > 0; }

std::string Flags::text(std::string_view flag, std::string_view fallback) const {
    const auto it = values_.find(flag);
    return std::string(it == values_.end() ? fallback : std::string_view(it->second));
}

int64_t Flags::integer(std::string_view flag, int64_t lo, int64_t hi) const {
    if (!has(flag)) throw UsageError(command_ + ": " + std::string(flag) + " is required");
    // The flag is known to be present, so lo merely fills the fallback parameter and is never
    // returned as one.
    return integer(flag, lo, hi, lo);
}

int64_t Flags::integer(std::string_view flag, int64_t lo, int64_t hi, int64_t fallback) const {
    const auto it = values_.find(flag);
    // The fallback is returned as it is, without a check against lo and hi.
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    const std::string range = " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw UsageError(command_ + ": " + it->first + " " + text + " is out of range" + range);
    // Parsing stops at the first character that is not a digit, so "12x" yields 12 with end short
    // of the text; comparing end rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError(command_ + ": " + it->first + " needs a whole number, not '" + text + "'");
    if (value < lo || value > hi)
        throw UsageError(command_ + ": " + it->first + " " + text + " is out of range" + range);
    return value;
}

}  // namespace hk::tool
