// The walker's scene start, its buttons by name, door contacts and the ways out of the town.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/arrow_keys.hpp"
#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "town/contact_boxes.hpp"
#include "town/move_script.hpp"

namespace hk {

namespace {

// Data files sit beside the scene folder: "<assets>/scenes" and "<assets>/data".
std::string assetDirOf(const std::string& sceneDir) {
    // For "assets/scenes/" normalising keeps the trailing slash, so the path has no filename. The
    // first parent_path then only drops the slash, and the second gives "assets". Without that
    // check the result would be "assets/scenes", and the data folder would be looked for inside
    // the scene folder.
    std::filesystem::path dir = std::filesystem::path(sceneDir).lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();
    return dir.parent_path().string();
}

}  // namespace

SceneObject* MoveScript::require(std::string_view path) const {
    // findObject returns a reference, so the pointer handed out here is not null and bindScene
    // stores it without a check.
    return &findObject(platform().scene(), path);
}

void MoveScript::start() {
    // Comes first because the lines below go through the pointers it fills in, gamedatas and the
    // panels among them.
    bindScene();
    energyval->setText(std::to_string(gamedatas->enery));
    showMoney();
    pantool->setActive(false);
    pandark->setActive(false);
    // Distance covered per walking tick, not per second. The 15 units from point 1 to point 2 take
    // ten steps at 1.5 or five at 3, plus the tick that settles the arrival.
    speed = gamedatas->hasshoeornot == 1 ? 3.0f : 1.5f;
    panbread->setActive(false);
    panshop->setActive(false);
    pansharp->setActive(false);
    sharp->setActive(false);
    // Cleared before placeWalker, because showWay reads this flag to choose its text.
    readytodraw = 0;
    // Both tables must be filled before placeWalker, which looks up the starting cell and its
    // position in them.
    indexarray = townGrid();
    positionarray = townPositions();
    placeWalker();
    btnclicked = 0;
    followArrowButtons(platform().scheduler, platform().input, object(), *panmove);
    // A malformed table throws out of start here, after the walker has been placed and its buttons
    // connected.
    allsharp = loadStickTable(assetDirOf(platform().scenes->sceneDir()));
}

void MoveScript::bindScene() {
    alldata = require("AllGameData");
    gamedatas = &findProgress(platform().scene());
    energyval = require("Canvas/Pan1/Energy/Energyi");
    moneyval = require("Canvas/Pan1/Energy/Moneyi");
    pantool = require("Canvas/Pan1/Panel");
    pantoolbd = require("Canvas/Pan1/Panel/Imagebread");
    pantoolsh = require("Canvas/Pan1/Panel/Imageshose");
    pantoolbg = require("Canvas/Pan1/Panel/Imagebag");
    pandark = require("Canvas/Pan1/darkp");
    // The countdown label is found by kind, not by name: the first direct child of darkp with a
    // label wins, and deeper labels are not searched. With none the scene fails at once, since
    // tocountdown writes to counti unchecked.
    counti = nullptr;
    for (const auto& child : pandark->children())
        if (!counti && child->label()) counti = child.get();
    if (!counti) throw std::runtime_error("town scene: Canvas/Pan1/darkp holds no label");
    redlight = require("redlight/redgreenlight");
    theman = require("Cube");
    theshake = require("Strangebok/Cylinder");
    panmove = require("Canvas/movep");
    panbread = require("Canvas/nicebreadp");
    panshop = require("Canvas/shopp");
    pansharp = require("Canvas/luckydp");
    sharp = require("Canvas/luckydp/Sharp");
    sharptext = require("Canvas/luckydp/Text");
    shaketemplate = require("Canvas/Shaketemplates/Shakeprompt");
    placelabel = require("Canvas/Wayp/Place");
    aheadlabel = require("Canvas/Wayp/Ahead");
    waypanel = require("Canvas/Wayp");
    nextmark = require("Nextstop");
    redlamp = require("redlight/Lamps/Red");
    greenlamp = require("redlight/Lamps/Green");
    breadtalk = require("Canvas/nicebreadp/Talking");
}

// The walker comes back at the door of the venue it left: the introduction building, the
// restaurant, or else the game room.
void MoveScript::placeWalker() {
    // Facing 1 looks at the venue's door from each of the three starting cells, which hold points
    // 6, 8 and 3. The forward button therefore leads straight back in.
    facing = 1;
    switch (gamedatas->locationi) {
        case 2:
            rowindex = 4, columnindex = 1;
            break;
        case 3:
            rowindex = 5, columnindex = 3;
            break;
        default:
            rowindex = 2, columnindex = 2;
    }
    theman->setPosition(positionarray[indexarray[rowindex][columnindex]]);
    checkContacts();
    showWay();
}

// The platform reports no contacts of its own: the walker looks after each of its moves.
void MoveScript::checkContacts() {
    // Only new contacts are reported. The previous list is moved aside and touchingnow refilled
    // before any handler runs, so an object still overlapping on the next call is found in
    // `before` and skipped. A door triggers again only after a check in which the walker no longer
    // touched it.
    std::vector<SceneObject*> now = overlapping(platform().scene(), *theman);
    const std::vector<const SceneObject*> before = std::move(touchingnow);
    touchingnow.assign(now.begin(), now.end());
    for (SceneObject* other : now)
        if (std::find(before.begin(), before.end(), other) == before.end()) onContact(*other);
}

namespace {

// The methods its buttons name.
const ButtonMethods<MoveScript>& buttons() {
    // Built once, on first use. The keys must match the text the buttons carry, so renaming a
    // method here does not allow changing its key. Only shopitotbuy uses the number, as its item
    // row; the other entries drop it.
    static const ButtonMethods<MoveScript> table = {
        {"pressbtnup", [](MoveScript& m, int) { m.pressbtnup(); }},
        {"pressbtnright", [](MoveScript& m, int) { m.pressbtnright(); }},
        {"pressbtndown", [](MoveScript& m, int) { m.pressbtndown(); }},
        {"pressbtnleft", [](MoveScript& m, int) { m.pressbtnleft(); }},
        {"btnfunctionleave", [](MoveScript& m, int) { m.btnfunctionleave(); }},
        {"backmanual", [](MoveScript& m, int) { m.backmanual(); }},
        {"shopit1buy", [](MoveScript& m, int) { m.shopit1buy(); }},
        {"shopit2buy", [](MoveScript& m, int) { m.shopit2buy(); }},
        {"shopitotbuy", [](MoveScript& m, int i) { m.shopitotbuy(i); }},
        {"nicebreadbuy", [](MoveScript& m, int) { m.nicebreadbuy(); }},
        {"toolpanclick", [](MoveScript& m, int) { m.toolpanclick(); }},
        {"toolpanback", [](MoveScript& m, int) { m.toolpanback(); }},
        {"drawpanclciked", [](MoveScript& m, int) { m.drawpanclciked(); }},
        {"drawpanleave", [](MoveScript& m, int) { m.drawpanleave(); }},
    };
    return table;
}

}  // namespace

bool MoveScript::call(std::string_view method, int arg) {
    return callButton(buttons(), *this, method, arg);
}

// Answers from the same table that call uses, so a name can be checked without running its method.
bool MoveScript::handlesCall(std::string_view method) const { return buttons().count(method) > 0; }

// Acts on the object's name; a name not listed is only logged. Shop and Bread open a panel within
// the town and hide the movement buttons and way sign, which btnfunctionleave brings back. The
// other doors load another scene.
void MoveScript::onContact(SceneObject& other) {
    Device& device = platform().device;
    device.log("collided");
    device.log(other.name());
    const std::string& door = other.name();
    if (door == "Gameroom") {
        // Progress is saved before the scene change is asked for.
        gamedatas->savePoint();
        platform().scenes->load("GameRoom");
    } else if (door == "Shop") {
        shopstufffun();
    } else if (door == "Nice") {
        platform().scenes->load("GoodFood");
    } else if (door == "Bread") {
        panmove->setActive(false);
        panbread->setActive(true);
        waypanel->setActive(false);
        // Clears the seller's last remark, so that an earlier visit's thanks or refusal does not
        // greet the walker.
        breadtalk->setText("");
    } else if (door == "GOV") {
        platform().scenes->load("Gov");
    }
}

// Out of a shop or bakery panel: back onto the stopping point in front of the door.
void MoveScript::btnfunctionleave() {
    panbread->setActive(false);
    panshop->setActive(false);
    panmove->setActive(true);
    waypanel->setActive(true);
    // Walking into a door moves the figure but leaves rowindex and columnindex alone, so the cell
    // still names the stop in front of it. The contact check after the move lets the door drop out
    // of touchingnow, so it can open again. Clearing btnclicked ends the lock that pressbtnup set
    // and moveforward left in place.
    movetopos = positionarray[indexarray[rowindex][columnindex]];
    theman->setPosition(movetopos);
    checkContacts();
    btnclicked = 0;
    showWay();
}

void MoveScript::backmanual() {
    gamedatas->savePoint();
    platform().scenes->load("0");
}

void MoveScript::play(int clip, float scale) {
    // `clip` is used directly as an index into sound3set, so callers must pass one that exists.
    platform().audio.playOneShot(sound3set[clip], scale);
}

// The label does not follow the balance by itself; code that changes money has to call this
// afterwards, as nicebreadbuy does directly and the shop through shopstufffun.
void MoveScript::showMoney() { moneyval->setText(std::to_string(gamedatas->money)); }

}  // namespace hk
