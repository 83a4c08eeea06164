#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

// The instructions panel turns its pages "Page1", "Page2", ... with its tab buttons.
class Intropages : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Intropages";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;

    // Shows page n and hides the others; an n without a page changes nothing.
    void showpage(int n);
};

}  // namespace hk
