#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/behaviour.hpp"
#include "venues/venue_walker.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// The restaurant "GoodFood", on its "Door": looking and stepping about, meals, the charity
// coupon that grants the day's fortune-stick draw, and the way out.
class Nicefooddoor : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Nicefooddoor";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    // A tap on the door leaves.
    void onTap() override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;

    void funup();
    void fundown();
    void funleft();
    void funright();
    void funleave();
    void foodmenu();
    void hiddenmenu();
    void nicefoodeat();
    void buycoupon();
    void leave();

    SceneObject* cam = nullptr;
    int angle = 10;
    // Steps taken into the room from the entrance, 0..9.
    int upclicki = 0;
    SceneObject* pan1 = nullptr;
    SceneObject* pan2 = nullptr;
    SceneObject* pan3 = nullptr;
    Allgamedatanodestory* alldata = nullptr;
    SceneObject* energyval = nullptr;
    SceneObject* moneyval = nullptr;
    std::array<std::string, 3> sounds;

    static constexpr int kMealPrice = 30;
    static constexpr int kCouponPrice = 24;

  private:
    SceneObject* menutalk = nullptr;
    SceneObject* coupontalk = nullptr;

    VenueWalker view;

    bool facingOut() const;
    void step(int dz);
    void play(int sound);
    void showEnergyAndMoney();
};

}  // namespace hk
