#include "venues/intro_pages.hpp"

#include <string>

#include "platform/scene_object.hpp"

namespace hk {

void Intropages::start() { showpage(1); }

bool Intropages::call(std::string_view method, int arg) {
    if (method != "showpage") return false;
    showpage(arg);
    return true;
}

void Intropages::showpage(int n) {
    const std::string wanted = "Page" + std::to_string(n);
    if (!object().child(wanted)) return;
    for (auto& c : object().children())
        if (c->name().rfind("Page", 0) == 0) c->setActive(c->name() == wanted);
}

}  // namespace hk
