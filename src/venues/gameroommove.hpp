#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/arrow_keys.hpp"
#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// The game room "GameRoom", on its floor "Ground": walks the player's walker to taps, opens the
// table, fast-food and item panels, and starts a table.
class Gameroommove : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Gameroommove";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    // A tap on the floor: walk to the point under the finger.
    void onTap() override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;

    // Walk to the door (1), the counter (2) or a table (tablenumber + 2).
    void clickdoormove(int i);
    void tomove(const Vec3& target);
    // One step of walk number `movei`.
    void moving(int movei);
    void tablefun(int i);
    void fastfoodfun();

    void selectwhatgame(int i);
    void fastfoodeat();
    void fastbreadbuy();
    void leaveff();
    void toolpanclick();
    void toolpanback();

    // The walker touched another object's contact box.
    void walkerContact(SceneObject& other);

    SceneObject* camobj = nullptr;
    SceneObject* theman = nullptr;
    float speed = 0.5f;
    Vec3 movingtarget{};
    Vec3 movingdir{};
    // 0..99: the number of the current walk; 150 and above: a panel holds the walker.
    int moveornot = 0;
    SceneObject* pantool = nullptr;
    SceneObject* pantoolbd = nullptr;
    SceneObject* pantoolsh = nullptr;
    SceneObject* pantoolbg = nullptr;
    SceneObject* panfast = nullptr;
    int64_t fastfoodcost = 0;
    int64_t fastbreadcost = 0;
    SceneObject* panload = nullptr;
    SceneObject* panfan = nullptr;
    SceneObject* btnfan5 = nullptr;
    SceneObject* btnfan3 = nullptr;
    SceneObject* fantext = nullptr;
    int gametable = 0;
    SceneObject* energyval = nullptr;
    SceneObject* moneyval = nullptr;
    std::array<std::string, 3> sounds;
    Allgamedatanodestory* alldata = nullptr;

    static constexpr int kPanelLock = 200;

  private:
    SceneObject* needstext = nullptr;  // what each of the panel's games asks for
    SceneObject* lunchprice = nullptr;
    SceneObject* breadprice = nullptr;

    // An arrow key walks the walker a few steps the way the arrow points on the screen.
    void pressArrow(Arrow arrow);
    void play(int sound);
    void showMessage(const std::string& text);
    void showEnergyAndMoney();
};

}  // namespace hk
