#pragma once

#include <functional>
#include <map>
#include <string_view>

namespace hk {

// A behaviour's button methods by the names scene definitions use: one table both calls a
// method and answers whether it exists, so that a scene naming a missing one is refused at load.
template <class B>
using ButtonMethods = std::map<std::string_view, void (*)(B&, int), std::less<>>;

template <class B>
bool callButton(const ButtonMethods<B>& methods, B& self, std::string_view method, int arg) {
    auto it = methods.find(method);
    if (it == methods.end()) return false;
    it->second(self, arg);
    return true;
}

}  // namespace hk
