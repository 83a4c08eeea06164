// The result panel's texts fit their cells on one line, at the labels' own size, in windows of
// every size: measured with the game's font, laid out as the window lays them out.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/canvas_layout.hpp"
#include "app/font_lookup.hpp"
#include "app/glyph_atlas.hpp"
#include "platform/runtime.hpp"
#include "progress/register.hpp"
#include "table/register.hpp"
#include "table/rules/fan_items.hpp"
#include "table/rules/fan_settle.hpp"

namespace hk::app {
namespace {

// Advances of the game's font, as the window's glyph atlas reads them.
class FontAdvance {
  public:
    explicit FontAdvance(const FontFile& font) {
        // FreeType returns 0 on success, hence the negations. The face is opened only if the
        // library started; otherwise both handles stay null for the destructor to skip.
        ok_ = !FT_Init_FreeType(&library_) &&
              !FT_New_Face(library_, font.path.c_str(), font.index, &face_);
    }
    ~FontAdvance() {
        // The face goes first, because closing the library also frees the faces it still owns.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool ok() const { return ok_; }
    float operator()(char32_t c, int px) {
        // The size is set on every call, since one face serves all the sizes fitText may try.
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(px));
        FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(c));
        // Index 0 means the font has no such glyph; that case and a failed load both count as half
        // the pixel size.
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER)) return float(px) / 2;
        // FreeType gives the advance in 64ths of a pixel, so 640 is 10 pixels.
        return float(face_->glyph->advance.x) / 64.0f;
    }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

class ResultPanelFit : public ::testing::Test {
  protected:
    void SetUp() override {
        font = findTraditionalChineseFont();
        if (!font) GTEST_SKIP() << "no CJK font";
        advance = std::make_unique<FontAdvance>(*font);
        // Must hold before any measuring, as the call operator uses the face without checking it.
        ASSERT_TRUE(advance->ok());
        Runtime::Options options;
        options.sceneDir = HKMJ_GAME_SCENE_DIR;
        runtime = std::make_unique<Runtime>(std::move(options));
        registerProgressBehaviours(runtime->registry());
        registerTableBehaviours(runtime->registry());
        // The boot scene supplies an object marked to be kept across loads, so it has to be loaded
        // before scene 1.
        runtime->scenes().loadFromText("boot", R"({"name": "boot", "objects": [{"name":
            "AllGameData", "keepAcrossLoads": true, "behaviours": ["Allgamedatanodestory"]}]})");
        runtime->loadScene("1");
    }

    // Where the text breaks or shrinks in a window whose canvas is `scale` times 1280 x 720.
    void expectFits(const std::string& path, const std::string& text) {
        SceneObject* cell = runtime->scene().find(path);
        ASSERT_TRUE(cell && cell->label()) << path;
        const Rect r = cell->rect();
        for (float scale : {0.3f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f}) {
            // Rounding can make the text slightly larger than its scaled cell: a size of 25 at 0.5
            // gives 13 px in a cell scaled for 12.5. Sizes under 6 are raised to 6, which is
            // tighter still in small windows.
            const int px = std::max(6, int(std::lround(float(cell->label()->fontSize) * scale)));
            // Passed by reference because a copy would hold the same FreeType handles and release
            // them a second time.
            const FittedText fitted =
                fitText(decodeUtf8(text), std::ref(*advance), px, r.w * scale, r.h * scale);
            EXPECT_EQ(fitted.lines.size(), 1u) << path << " \"" << text << "\" at " << scale;
            // Both checks are needed: text broken onto a second line can keep its size, and text
            // that shrank can still be one line.
            EXPECT_EQ(fitted.px, px) << path << " \"" << text << "\" at " << scale;
        }
    }
    static std::string cell(int seat, int k) {
        return "Canvas/Winpan/Detail/Seat" + std::to_string(seat) + "v" + std::to_string(k);
    }

    std::optional<FontFile> font;
    std::unique_ptr<FontAdvance> advance;
    std::unique_ptr<Runtime> runtime;
};

TEST_F(ResultPanelFit, EveryLineOfTheLongestResultsFitsItsCell) {
    const struct {
        const char* name;
        int fan, fanrequired, hkorgd, selfdraw;
        // Eleven digits do not fit in 32 bits.
        int64_t money;  // every seat's before the win
    } cases[] = {
        {"a capped Hong Kong win on a discard", 20, 0, 1, 0, 10000},
        {"a capped self-draw: four-digit payments", 13, 3, 2, 1, -8212},
        {"a false win", 12, 13, 2, 0, 50000},
        {"a huge Guangdong self-draw", 200, 5, 5, 1, -99999999},
        {"money of eleven digits", 40, 0, 3, 0, -99999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Settlement pay =
            settleFan(c.fan, c.fanrequired, RuleSet(c.hkorgd), c.selfdraw, Seat(1), Seat(2));
        // Where hongKongTable holds, the panel's number stops at 13, so a win of 20 fan is
        // measured as 13; otherwise the full number is used.
        const int shownFan = hongKongTable(RuleSet(c.hkorgd)) ? std::min(c.fan, 13) : c.fan;
        for (int s = 1; s <= 4; ++s) {
            expectFits(cell(s, 1), moneyBeforeLabel(c.money));
            expectFits(cell(s, 2), std::to_string(pay.change[s]));
            expectFits(cell(s, 3), moneyAfterLabel(c.money + pay.change[s]));
        }
        expectFits(cell(1, 4), winnerLabel(pay, shownFan));
        // Measured for the self-draw cases as well, so the label is tried with every fan number
        // above.
        expectFits(cell(2, 4), discarderLabel(shownFan));
    }
}

TEST_F(ResultPanelFit, EveryItemsNameAndValueFitTheirRow) {
    const std::string row = "Canvas/Templates/Fanpic/";
    auto check = [&](const auto& items) {
        for (const FanItem& item : items) {
            if (item.number == 0) continue;
            expectFits(row + "Name", std::string(item.name));
            // Measuring the larger of the two values covers both: with 3 and 10, "10 番" is the
            // wider text.
            expectFits(row + "Value", std::to_string(std::max(item.hkvalue, item.value)) + " 番");
        }
    };
    check(kHkFanItems);
    check(kGdFanItems);
    check(kThirdFanItems);
}

}  // namespace
}  // namespace hk::app
