#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/behaviour.hpp"
#include "venues/tv_address.hpp"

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

// The television: opens its web page in the browser. When the address the player set cannot
// be used, a tap says so in the window ("Canvas/P1/Tvnote") and in the log, and opens the
// default page.
class Nicefoodtv : public Nicefoodtap {
  public:
    static constexpr std::string_view kTypeName = "Nicefoodtv";
    std::string_view typeName() const override { return kTypeName; }
    explicit Nicefoodtv(TvAddress tv) : tv_(std::move(tv)) {}
    void start() override;

  protected:
    void tapped(Nicefooddoor& door) override;

  private:
    TvAddress tv_;
    SceneObject* note_ = nullptr;
};

}  // namespace hk
