/*
 * Keeps one page of the panel visible at a time: start opens page 1, and the tab buttons reach
 * showpage by name through the button table.
 */
#include "venues/intro_pages.hpp"

#include <string>

#include "platform/button_methods.hpp"
#include "platform/scene_object.hpp"

namespace hk {

void Intropages::start() { showpage(1); }

namespace {

// The methods its buttons name.
const ButtonMethods<Intropages>& buttons() {
    static const ButtonMethods<Intropages> table = {
        {"showpage", [](Intropages& b, int i) { b.showpage(i); }},
    };
    return table;
}

}  // namespace

bool Intropages::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg);
}

bool Intropages::handlesCall(std::string_view method) const { return buttons().count(method) > 0; }

void Intropages::showpage(int n) {
    const std::string wanted = "Page" + std::to_string(n);
    if (!object().child(wanted)) return;
    // Finding the prefix at position 0 marks a page, so children with other names keep their
    // state.
    for (auto& c : object().children())
        if (c->name().rfind("Page", 0) == 0) c->setActive(c->name() == wanted);
}

}  // namespace hk
