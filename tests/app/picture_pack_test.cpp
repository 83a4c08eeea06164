#include "app/picture_pack.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>

#include "app/mip_levels.hpp"
#include "app/png_io.hpp"
#include "app/textures.hpp"

namespace hk::app {
namespace {

namespace fs = std::filesystem;

Image picture(int width, int height, uint8_t seed) {
    Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height * 4; ++i) image.rgba.push_back(uint8_t(seed + i * 7));
    return image;
}

// An asset folder with two equal pictures, one other, a sound and a listed picture that is
// missing, as the generator could leave one.
class PicturePackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hkmj_pack_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Pic/Tiles");
        std::string error;
        ASSERT_TRUE(writePng((dir / "Pic/Tiles/0.png").string(), tile, error)) << error;
        ASSERT_TRUE(writePng((dir / "Pic/Tiles/1.png").string(), tile, error)) << error;
        ASSERT_TRUE(writePng((dir / "Pic/poster.png").string(), poster, error)) << error;
        std::ofstream(dir / "manifest.txt") << "Pic/Tiles/0\nPic/Tiles/1\nPic/poster\nSound/x\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string folder() const { return dir.string(); }

    fs::path dir;
    Image tile = picture(13, 6, 1);
    Image poster = picture(4, 9, 50);
};

TEST_F(PicturePackTest, HoldsEachPictureWithItsSmallerLevelsAndEqualPicturesOnce) {
    ASSERT_EQ(writePicturePack(folder()), "");
    auto pack = PicturePack::open(folder());
    ASSERT_TRUE(pack);
    const PicturePack::Entry* a = pack->find("Pic/Tiles/0");
    const PicturePack::Entry* b = pack->find("Pic/Tiles/1");
    const PicturePack::Entry* c = pack->find("Pic/poster");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pack->find("Sound/x"), nullptr);
    EXPECT_EQ(a->offset, b->offset);
    EXPECT_NE(a->offset, c->offset);
    EXPECT_EQ(a->width, 13);
    EXPECT_EQ(a->height, 6);
    EXPECT_EQ(a->levels, mipLevelCount(13, 6));

    // Level by level the same bytes as the picture halved at load time.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(pack->read(*a, a->levels, bytes));
    std::vector<uint8_t> expected;
    Image level = tile;
    for (int i = 0; i < a->levels; ++i) {
        expected.insert(expected.end(), level.rgba.begin(), level.rgba.end());
        level = halfSize(level);
    }
    EXPECT_EQ(bytes, expected);
    ASSERT_TRUE(pack->read(*c, 1, bytes));
    EXPECT_EQ(bytes, poster.rgba);
    // From a later level on: the same bytes as the tail of the whole chain.
    std::vector<uint8_t> tail;
    ASSERT_TRUE(pack->read(*a, 2, a->levels - 2, tail));
    size_t skipped = PicturePack::bytes(*a, 2);
    EXPECT_EQ(tail,
              std::vector<uint8_t>(expected.begin() + std::ptrdiff_t(skipped), expected.end()));
}

TEST(PictureLevels, LeavesOutOnlyLevelsNoDrawSamplesAndKeepsOneBelowTheFinest) {
    struct Case {
        int width, height;
        float drawnWidth, drawnHeight;
        int skipped;
    } cases[] = {
        {512, 384, 150, 48, 2},   // the rules card: scale 8 samples level 3 and below
        {512, 384, 512, 384, 0},  // at its own size
        {512, 384, 300, 200, 0},  // scale under 4
        {512, 512, 128, 128, 1},  // scale 4 exactly samples level 2
        {512, 512, 127, 127, 1},  // a little more than 4
        {1024, 1024, 16, 16, 5},  // scale 64
        {128, 170, 40, 54, 0},    // a tile's face on the screen
        {128, 170, 8, 10, 1},     // scale 17 would allow 3, 170 is halved exactly once
        {201, 150, 10, 10, 0},    // an odd width is not halved exactly: nothing left out
        {400, 300, 20, 20, 2},    // scale 20 would allow 3, 300 is halved exactly twice
        {512, 384, 0, 48, 0},     // drawn with no width
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelsNeverSampled(c.width, c.height, c.drawnWidth, c.drawnHeight), c.skipped)
            << c.width << "x" << c.height << " drawn at " << c.drawnWidth << "x" << c.drawnHeight;
}

TEST_F(PicturePackTest, DamagedOrOutdatedPackIsNotUsed) {
    EXPECT_FALSE(PicturePack::open(folder()));  // none yet
    ASSERT_EQ(writePicturePack(folder()), "");
    fs::path file = dir / PicturePack::kFileName;
    auto size = fs::file_size(file);

    // Cut short: an entry would read past the end.
    fs::resize_file(file, size - 10);
    EXPECT_FALSE(PicturePack::open(folder()));
    // Another format.
    ASSERT_EQ(writePicturePack(folder()), "");
    { std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).write("XXXX", 4); }
    EXPECT_FALSE(PicturePack::open(folder()));

    // Pictures made again after packing: the pack is out of date.
    ASSERT_EQ(writePicturePack(folder()), "");
    EXPECT_TRUE(PicturePack::open(folder()));
    struct timeval later[2] = {{time(nullptr) + 10, 0}, {time(nullptr) + 10, 0}};
    ASSERT_EQ(utimes((dir / "manifest.txt").c_str(), later), 0);
    EXPECT_FALSE(PicturePack::open(folder()));
}

TEST_F(PicturePackTest, UnreadablePictureStopsThePacking) {
    std::ofstream(dir / "Pic/poster.png") << "not a picture";
    EXPECT_NE(writePicturePack(folder()).find("Pic/poster.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / PicturePack::kFileName));
}

}  // namespace
}  // namespace hk::app
