#include "app/picture_pack.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>

#include "app/mip_levels.hpp"
#include "app/png_io.hpp"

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
