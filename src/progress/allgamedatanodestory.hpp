#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class KeyValueStore;

// The player's progress: the one object that lives across every scene, on "AllGameData".
// Scenes read and write its fields directly; the store is written only at save points.
class Allgamedatanodestory : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Allgamedatanodestory";
    std::string_view typeName() const override { return kTypeName; }

    // Marks the object to survive scene loads, applies the frame-rate target, loads the
    // stored progress and starts the play timer.
    void start() override;

    int firstplay = 0;
    int achievementi = 0;
    int enery = 8;
    int64_t money = 10000;
    int hasbreadornot = 0;
    int hasshoeornot = 0;
    int hasbagornot = 0;
    int canget1400ornot = 0;
    int locationi = 1;
    int morf = 1;
    int fpstarget = 20;
    int luckdrawi = -1;
    int lasttimedrawdate = 0;
    int gamemodei = 0;
    int played30 = 0;
    // Per item: table state in which offered, price, count carried, capacity, uses per hand.
    std::array<std::array<int, 5>, 6> alltools{};

    // The items as the shop sells them; the bag doubles the capacities.
    static constexpr std::array<std::array<int, 5>, 6> kBaseTools{{{100, 160, 0, 4, 1},
                                                                   {100, 160, 0, 4, 1},
                                                                   {100, 15, 0, 16, 4},
                                                                   {200, 10, 0, 16, 16},
                                                                   {200, 10, 0, 20, 20},
                                                                   {300, 15, 0, 8, 3}}};
    static constexpr double kPlayTimerSeconds = 1200;

    void settargetfps();
    void updatebag();
    // Sets `played30` after 20 minutes; `owner` is the object whose scene the timer lives in.
    void count30min();
    void count30min(const SceneObject* owner);

    // Reads the stored progress over the defaults (the start step's loading); values out of
    // the game's range are brought back into it, each with a log line.
    using LogLine = std::function<void(const std::string&)>;
    void load(const KeyValueStore& store, const LogLine& log = {});
    // The fifteen keys of a save point, written as one transaction.
    void savePoint(KeyValueStore& store) const;
    void savePoint();
    // The single-key writes made outside the save points.
    void saveenery();
    void saveBreadEaten();

  private:
    void keepWithinBounds(const LogLine& log);
};

}  // namespace hk
