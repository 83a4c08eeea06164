#include "venues/gameroom_targets.hpp"

#include <stdexcept>
#include <string>

#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "venues/gameroommove.hpp"

namespace hk {

namespace {

Gameroommove& findGround(Scene& scene) { return findBehaviour<Gameroommove>(scene, "Ground"); }

// The table a name belongs to: "Table3", and its parts "Table3Sign", "Table3Base", give 3.
int tableOfName(std::string_view name) {
    constexpr std::string_view prefix = "Table";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    char digit = name[prefix.size()];
    return digit >= '1' && digit <= '5' ? digit - '0' : 0;
}

// Only the tables themselves, "Table1".."Table5", open a table's panel on contact.
int tableTouched(std::string_view name) { return name.size() == 6 ? tableOfName(name) : 0; }

}  // namespace

void Gameroomtap::start() { ground = &findGround(platform().scene()); }

void Gameroomtap::onTap() { ground->clickdoormove(walkPoint()); }

void Gameroomtable::start() {
    Gameroomtap::start();
    tablenumber = tableOfName(object().name());
    if (tablenumber == 0)
        throw std::runtime_error("GameRoom: a table is named \"" + object().name() +
                                 "\", not after Table1..Table5");
}

void Gameroomman::start() {
    ground = &findGround(platform().scene());
    alldata = &findProgress(platform().scene());
}

void Gameroomman::onContact(SceneObject& other) {
    // Ends the current walk; with a panel open the walker stays locked.
    ground->moveornot += 1;
    const std::string& name = other.name();
    if (name == "Door") {
        alldata->locationi = 1;
        platform().scenes->load("Walking");
    } else if (int table = tableTouched(name); table != 0) {
        ground->tablefun(table);
    } else if (name == "Fastfood") {
        ground->fastfoodfun();
    }
}

}  // namespace hk
