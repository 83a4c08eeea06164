#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/scheduler.hpp"
#include "platform/vec3.hpp"
#include "table/table_codes.hpp"

namespace hk {

class AllCsrd;

// One tile piece on the table (all 144 carry it). It flies along an arc when the table moves it,
// reports the arrival to the table with the code it was given, and turns the human's tap on a
// piece of his hand into a discard.
class BoxPosition : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "BoxPosition";
    static constexpr int kPathPoints = 6;
    static constexpr double kStepSeconds = 0.08;

    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    void onTap() override;

    // Fly to targetp; on arrival the table's resopne(forwhat) runs. A new flight replaces one
    // still under way, which then ends without reporting: one tile, one arrival.
    void drawmove(Vec3 targetp, Arrival forwhat);
    // One step of the flight: show path point stepi, or land and report when the path is done.
    void nowmoving(int stepi);

    int clickable = 0;    // 1 while the piece stands in the human's hand and may be tapped
    int orderinhand = 0;  // its index in seat 1's handlist, kept current by the table
    float heightmax = 9;  // height of the flight arc
    Arrival nextmove = Arrival::none;  // what the current flight reports
    Vec3 finalpos{};                   // target of the current flight
    std::array<Vec3, kPathPoints> posarray{};
    int thelength = kPathPoints;

  private:
    static Scheduler::Next stepOn(void* piece, uint64_t flightAndStep);
    void land();
    AllCsrd& table() const;
    AllCsrd* table_ = nullptr;
    unsigned flight_ = 0;  // counts the flights started, so that a replaced one can tell
};

}  // namespace hk
