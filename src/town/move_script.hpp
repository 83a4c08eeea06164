#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"
#include "town/free_item.hpp"
#include "town/stick_table.hpp"
#include "town/town_grid.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// The town walker on "Cube": walks the grid in ticks, enters venue doors, waits at the traffic
// light, and runs the street shop, the bakery, the item panel and the fortune-stick draw.
class MoveScript : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "MoveScript";

    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    void onContact(SceneObject& other) override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;

    // Direction buttons: forward, turn right, turn back, turn left.
    void pressbtnup();
    void pressbtnright();
    void pressbtndown();
    void pressbtnleft();
    // What a forward step from the current cell and facing does.
    void checkmove();
    void nowturning(int step);
    void nowmoving();
    void moveforward(int step);
    // The leave button of the shop and the bakery; back to the start menu.
    void btnfunctionleave();
    void backmanual();

    // Traffic light: the 30-second stop once the play timer has run out.
    void redLightStop();
    void tocountdown(int i);

    // Street shop, bakery and item panel.
    void shopstufffun();
    void shopit1buy();
    void shopit2buy();
    void shopitotbuy(int i);
    void nicebreadbuy();
    void toolpanclick();
    void toolpanback();

    // Fortune-stick draw.
    void drawpanclciked();
    void drawpanleave();
    void todrawbyshake(int iii);
    void shaketurning(int step);

    // Grid and walker state.
    TownGrid indexarray{};
    TownPositions positionarray{};
    int rowindex = 0;
    int columnindex = 0;
    int facing = 1;
    Vec3 movetopos{};
    float speed = 1.5f;
    int btnclicked = 0;
    int readytodraw = 0;
    int readytodrawt = 0;

    // Scene objects, found at scene start.
    SceneObject* theman = nullptr;    // "Cube"
    SceneObject* redlight = nullptr;  // "redlight/redgreenlight"
    SceneObject* pandark = nullptr;   // "Canvas/Pan1/darkp"
    SceneObject* counti = nullptr;    // its seconds label
    SceneObject* panmove = nullptr;   // "Canvas/movep"
    SceneObject* alldata = nullptr;   // "AllGameData"
    Allgamedatanodestory* gamedatas = nullptr;
    SceneObject* energyval = nullptr;  // "Canvas/Pan1/Energy/Energyi"
    SceneObject* moneyval = nullptr;   // "Canvas/Pan1/Energy/Moneyi"
    std::array<std::string, 3> sound3set{"Sound/cash", "Sound/corr", "Sound/err"};

    SceneObject* panshop = nullptr;   // "Canvas/shopp"
    ItemTable* shopdata = nullptr;    // the progress object's own item table
    SceneObject* panbread = nullptr;  // "Canvas/nicebreadp"
    SceneObject* pantool = nullptr;   // "Canvas/Pan1/Panel"
    SceneObject* pantoolbd = nullptr;
    SceneObject* pantoolsh = nullptr;
    SceneObject* pantoolbg = nullptr;

    StickTable allsharp;
    SceneObject* pansharp = nullptr;       // "Canvas/luckydp"
    SceneObject* sharp = nullptr;          // "Canvas/luckydp/Sharp"
    SceneObject* sharptext = nullptr;      // "Canvas/luckydp/Text"
    SceneObject* theshake = nullptr;       // "Strangebok/Cylinder"
    SceneObject* shaketemplate = nullptr;  // "Canvas/Shaketemplates/Shakeprompt"

    // What the walker's contact box touched after its last move: a contact is its first touch.
    std::vector<const SceneObject*> touchingnow;

    static constexpr int kDoorWalk = 5;
    static constexpr int kRedLightSeconds = 30;
    static constexpr int kSpinTicks = 30;
    static constexpr double kWalkTick = 0.2;
    static constexpr double kSpinTick = 0.1;

  private:
    // Finding the way (move_script_signs.cpp): the place's name and the way ahead.
    SceneObject* placelabel = nullptr;  // "Canvas/Wayp/Place"
    SceneObject* aheadlabel = nullptr;  // "Canvas/Wayp/Ahead"
    SceneObject* waypanel = nullptr;    // "Canvas/Wayp", hidden under the venue panels it overlaps
    SceneObject* nextmark = nullptr;    // "Nextstop", lit over what the forward button reaches
    SceneObject* redlamp = nullptr;     // "redlight/Lamps/Red"
    SceneObject* greenlamp = nullptr;   // "redlight/Lamps/Green"
    SceneObject* breadtalk = nullptr;   // "Canvas/nicebreadp/Talking", the bakery's answer

    void showWay();
    void showLamps(bool red);
    void bindScene();
    SceneObject* require(std::string_view path) const;
    void placeWalker();
    void checkContacts();
    void turn(int button, int quarterTurnsRight, int ticks);
    void play(int clip, float scale = 1);
    void showMoney();
    void markFortuneSpot();
    void expiryCheck();
    void showStick(int row);
    void giveFreeItem(int stick);
};

}  // namespace hk
