#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/canvas_layout.hpp"
#include "app/glyph_atlas.hpp"

namespace hk::app {
namespace {

// Chinese characters and marks one em wide, Latin letters and spaces half an em.
float advance(char32_t c, int px) { return c < 0x80 ? float(px) / 2 : float(px); }

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The lines joined by "|".
std::string broken(const std::string& text, float width, int px = 10) {
    std::string out;
    for (const TextLine& line : breakLines(decodeUtf8(text), advance, px, width)) {
        if (!out.empty()) out += "|";
        out += encode(line.chars);
    }
    return out;
}

TEST(LineBreaking, ChineseBreaksKeepClosingMarksOffTheStartOfALine) {
    struct Case {
        std::string text;
        float width;
        std::string lines;
    } cases[] = {
        {"一二三四五六", 30, "一二三|四五六"},
        {"一二三。四五", 30, "一二|三。四|五"},  // "。" takes "三" along
        {"一二三」。四", 30, "一二|三」。|四"},  // two closing marks together
        {"一二」。", 30, "一|二」。"},           // the line already ended in one
        {"一二，三，四", 20, "一|二，|三，|四"},
        {"一二「三」", 30, "一二|「三」"},  // "「" does not end a line
        {"。。。。", 20, "。。|。。"},      // nothing to take along: as it comes
        {"一二\n三", 30, "一二|三"},
        {"ab cd ef", 25, "ab cd|ef"},  // Latin words stay whole
        {"答啱問題有獎金", 100, "答啱問題有獎金"},
    };
    for (const Case& c : cases) EXPECT_EQ(broken(c.text, c.width), c.lines) << c.text;
}

TEST(LineBreaking, NoWidthLetsALineOfTheInstructionsStartWithAMark) {
    const std::u32string marks = U"。，、；：？！」』）";
    const std::string text = "每用一次，一隻一索換上黃色牌背，睇住佢喺邊。每局最多 4 次。";
    for (int chars = 4; chars <= 32; ++chars) {
        float width = float(chars * 10);
        auto lines = breakLines(decodeUtf8(text), advance, 10, width);
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(std::to_string(chars) + " wide, line " + std::to_string(i));
            ASSERT_FALSE(lines[i].chars.empty());
            EXPECT_EQ(marks.find(lines[i].chars.front()), std::u32string::npos)
                << encode(lines[i].chars);
            EXPECT_LE(lines[i].width, width);
        }
    }
}

TEST(LineBreaking, TextShrinksOnlyAsFarAsItsFrameNeeds) {
    // Ten characters at 10 px in a frame 30 wide and 25 high: four lines would be 49 high.
    FittedText tight = fitText(U"一二三四五六七八九十", advance, 10, 30, 25);
    EXPECT_LT(tight.px, 10);
    float height = std::round(float(tight.px) * kLineSpacing) * float(tight.lines.size() - 1) +
                   float(tight.px);
    EXPECT_LE(height, 25);
    for (const TextLine& line : tight.lines) EXPECT_LE(line.width, 30);
    // "一般" on the fortune card: two characters in a column one and a half wide.
    EXPECT_EQ(fitText(U"一般", advance, 24, 36, 380).lines.size(), 2u);
    // Text that fits keeps its size: one line needs only its own em of height.
    EXPECT_EQ(fitText(U"30", advance, 110, 400, 140).px, 110);
    EXPECT_EQ(fitText(U"一二", advance, 10, 30, 10).px, 10);
}

}  // namespace
}  // namespace hk::app
