// The player's 電腦強度 setting chooses who plays the three computer seats.

#include "table_scene.hpp"

namespace hk {
namespace {

// Opens the table once for each strength, putting the setting in place before the scene loads, and
// checks that seats 2 to 4 get the matching policy while the scoring stays the same.
TEST_F(TableScene, TheStrengthSettingSeatsTheStrongPolicyAtEveryComputerSeat) {
    for (const ComputerStrength strength : {ComputerStrength::normal, ComputerStrength::strong}) {
        open(7, [&](Allgamedatanodestory&) {
            runtime->platform().settings.computerStrength = strength;
        });
        const SeatPolicy expected =
            strength == ComputerStrength::strong ? SeatPolicy::strong : SeatPolicy::table;
        // Seat 1 is the human's, so the loop leaves it out.
        for (int seat = 2; seat <= 4; ++seat)
            EXPECT_EQ(table->seats.seatpolicy[seat], expected) << seat;
        EXPECT_EQ(table->scoring.hkorgd, 1) << "the table's rules stay as the mode has them";
        EXPECT_EQ(table->scoring.fanrequired, 0);
    }
}

}  // namespace
}  // namespace hk
