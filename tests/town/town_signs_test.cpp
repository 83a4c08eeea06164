#include "town/town_signs.hpp"

#include <cmath>
#include <map>

#include "town_scene.hpp"

namespace hk {
namespace {

// The venue each door object of the scene opens, as the walker's contacts read its name.
const std::map<std::string, std::string> kVenueOfDoor = {{"Gameroom", "麻雀館"},
                                                         {"GOV", "政府大樓"},
                                                         {"Nice", "好食餐廳"},
                                                         {"Shop", "士多"},
                                                         {"Bread", "麵包舖"}};

// The names the signs give the five door dead ends are those of the doors the scene puts there.
TEST_F(TownScene, EachDoorDeadEndIsNamedForTheDoorThere) {
    open();
    int doors = 0;
    for (int point = 1; point <= 8; ++point)
        for (int facing = 1; facing <= 4; ++facing) {
            standAt(point, facing);
            if (forwardStep(walker->indexarray, walker->rowindex, walker->columnindex, facing) !=
                Forward::Door)
                continue;
            ++doors;
            Vec3 ahead = walker->positionarray[point] + facingDirection(facing) * 5;
            std::string nearest;
            float best = 1e9f;
            for (const auto& [door, venue] : kVenueOfDoor) {
                Vec3 d = find(door).position() - ahead;
                float distance = std::sqrt(d.x * d.x + d.z * d.z);
                if (distance < best) best = distance, nearest = door;
            }
            EXPECT_LT(best, 2.5f) << point << "/" << facing;
            EXPECT_EQ(doorName(point, facing), kVenueOfDoor.at(nearest)) << point << "/" << facing;
        }
    EXPECT_EQ(doors, 5);
}

TEST_F(TownScene, TheCaptionNamesThePlaceAndWhatLiesAheadWithTheNextStopLit) {
    open();
    EXPECT_EQ(text("Canvas/Wayp/Place"), "麻雀館");
    EXPECT_EQ(text("Canvas/Wayp/Ahead"), "↑ 入麻雀館");
    EXPECT_TRUE(shown("Nextstop"));
    EXPECT_NEAR(find("Nextstop").position().x, 23, 1e-4);  // in front of the door
    // Turning right shows the new way at once, and then the walk goes there.
    ASSERT_TRUE(right());
    EXPECT_EQ(text("Canvas/Wayp/Ahead"), "↑ 前面：街角");
    EXPECT_NEAR(find("Nextstop").position().z, -10, 1e-4);
    ASSERT_TRUE(idle());
    EXPECT_EQ(point(), 2);
    EXPECT_EQ(text("Canvas/Wayp/Place"), "街角");
    // At the fortune box's stop the caption tells how to reach the box, then what to do there.
    ASSERT_TRUE(left());
    ASSERT_TRUE(idle());
    ASSERT_EQ(point(), 1);
    EXPECT_EQ(text("Canvas/Wayp/Ahead"),
              "前面冇路，轉個方向啦\n求籤箱喺呢度：向左轉，㩒 ↑，再㩒個箱");
    EXPECT_FALSE(shown("Nextstop"));
    ASSERT_TRUE(left());
    ASSERT_TRUE(idle());
    EXPECT_EQ(walker->readytodraw, 1);
    EXPECT_NE(text("Canvas/Wayp/Ahead").find("㩒求籤箱抽籤"), std::string::npos);
    EXPECT_NEAR(find("Nextstop").position().z, -5, 1e-4);  // on the fortune box
    // Every stop has its name.
    for (int p = 1; p <= 8; ++p) EXPECT_FALSE(stopName(p).empty()) << p;
}

}  // namespace
}  // namespace hk
