#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/behaviour.hpp"

namespace hk {

class Nicefooddoor;

// The restaurant's tap targets. Taps that land on an on-screen control are not theirs.
class Nicefoodtap : public Behaviour {
  public:
    void start() override;
    void onTap() override;

  protected:
    virtual void tapped(Nicefooddoor& door) = 0;

  private:
    Nicefooddoor* door = nullptr;
};

// The menu board: opens the food menu.
class Nicefoodmenu : public Nicefoodtap {
  public:
    static constexpr std::string_view kTypeName = "Nicefoodmenu";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    void tapped(Nicefooddoor& door) override;
};

// The coupon sign: opens the coupon counter.
class Nicefoodcoupon : public Nicefoodtap {
  public:
    static constexpr std::string_view kTypeName = "Nicefoodcoupon";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    void tapped(Nicefooddoor& door) override;
};

// The television: opens its web page in the browser.
class Nicefoodtv : public Nicefoodtap {
  public:
    static constexpr std::string_view kTypeName = "Nicefoodtv";
    std::string_view typeName() const override { return kTypeName; }
    explicit Nicefoodtv(std::string address) : address_(std::move(address)) {}

  protected:
    void tapped(Nicefooddoor& door) override;

  private:
    std::string address_;
};

}  // namespace hk
