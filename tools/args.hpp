#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hk::tool {

// A command line the tool cannot act on; the message names what is wrong, in one line.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The flags of one subcommand: "--name value" for value flags, "--name" alone for switches.
class Flags {
  public:
    // Throws UsageError for an unknown flag, a repeated flag, a value flag without its value, or
    // an argument that is not a flag when the command takes no operands.
    Flags(std::string_view command, const std::vector<std::string>& args,
          std::initializer_list<std::string_view> valueFlags,
          std::initializer_list<std::string_view> switches, bool takesOperands = false);

    bool has(std::string_view flag) const;
    // The flag's whole-number value within [lo, hi]. Throws UsageError when it is missing (and
    // no fallback is given), not a number, or out of range.
    int64_t integer(std::string_view flag, int64_t lo, int64_t hi) const;
    int64_t integer(std::string_view flag, int64_t lo, int64_t hi, int64_t fallback) const;
    // The flag's text, or `fallback` when it is not given.
    std::string text(std::string_view flag, std::string_view fallback) const;
    // The subcommand's name, for its messages.
    const std::string& command() const { return command_; }
    // The arguments that are not flags, in order.
    const std::vector<std::string>& operands() const { return operands_; }

  private:
    std::string command_;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> operands_;
};

}  // namespace hk::tool
