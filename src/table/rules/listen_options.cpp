/*
 * Copies the options held in place into nested vectors that own their elements.
 */
#include "table/rules/listen_options.hpp"

namespace hk {

std::vector<std::vector<int>> ReadyOptions::lists() const {
    if (empty()) return {{-1}};
    std::vector<std::vector<int>> out;
    out.reserve(count_);
    // Each span only views lists_, cut to the entries written.
    for (std::span<const int> option : *this) out.emplace_back(option.begin(), option.end());
    return out;
}

}  // namespace hk
