// The fortune-stick table: every row follows the column rules, three rows are fixed word for
// word, and a missing or damaged file is refused with its path.

#include "town/stick_table.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace hk {
namespace {

// A cell's lines (the cell is written top to bottom, one character per line).
std::vector<std::string> linesOf(const std::string& cell) {
    // A cell without a line break gives one line, and an empty cell gives one empty line, so the
    // result has at least one element and back() on it is valid. A cell ending in a line break
    // gives an extra empty line at the end, which the checks below then reject.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = cell.find('\n', start);
        // When no further break is found, end is npos and end - start is a huge count. substr cuts
        // it at the end of the cell, so the last line needs no special case.
        out.push_back(cell.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// One Chinese character, as three UTF-8 bytes in the CJK blocks.
bool isHanzi(const std::string& s) {
    // The length is checked first because the decoding below reads bytes 0 to 2.
    if (s.size() != 3) return false;
    // The masks drop the UTF-8 marker bits and join the remaining 4, 6 and 6 bits. For 中, bytes E4
    // B8 AD, this gives 0x4000 | 0x0e00 | 0x2d = 0x4e2d.
    const unsigned c = (unsigned(uint8_t(s[0])) & 0x0f) << 12 |
                       (unsigned(uint8_t(s[1])) & 0x3f) << 6 | (unsigned(uint8_t(s[2])) & 0x3f);
    // The lead byte needs its own check, since the mask above has already thrown away its upper
    // half. The ranges matter too: the full-width comma U+FF0C also takes three bytes but lies
    // outside both, so a punctuation mark does not count as a character.
    return (uint8_t(s[0]) & 0xf0) == 0xe0 &&
           ((c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff));
}

bool allHanzi(const std::vector<std::string>& lines, size_t from = 0) {
    // With nothing left after the skipped lines the answer is false, so a title made of its
    // heading alone cannot pass through an empty loop.
    if (lines.size() <= from) return false;
    for (size_t i = from; i < lines.size(); ++i)
        if (!isHanzi(lines[i])) return false;
    return true;
}

// The layouts the title column can have. The two Ancients forms differ in their heading: three
// lines with a full-width colon, or five lines with an ASCII colon between lines that hold a
// space.
enum class Title { Middle, Upper, Plain, Ancients, AncientsSpaced };

Title titleKind(int row) {
    if (row <= 43) return Title::Middle;
    if (row >= 196 && row <= 230) return Title::Upper;
    if ((row >= 44 && row <= 61) || (row >= 156 && row <= 163) || (row >= 231 && row <= 257))
        return Title::Plain;
    if ((row >= 62 && row <= 97) || (row >= 164 && row <= 195) || (row >= 258 && row <= 270))
        return Title::Ancients;
    // What remains is rows 98 to 155 and everything from 271 on.
    return Title::AncientsSpaced;
}

// The table is read once, on first use, and shared by the tests. If loading throws, the static
// stays uninitialised and the next call tries again.
const StickTable& table() {
    static const StickTable t = loadStickTable(HKMJ_ASSET_DIR);
    return t;
}

TEST(StickTable, EveryRowFollowsTheColumnRules) {
    // This must stop the test on failure, because the loop below indexes the table up to
    // kStickCount.
    ASSERT_EQ(table().size(), size_t(kStickCount));
    // One row of the table ends its second verse line with a comma instead of a semicolon. Such
    // rows are counted rather than failed at once, and the total must be exactly one at the end.
    int commaAfterSecondLine = 0;
    for (int r = 0; r < kStickCount; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        const StickRow& row = table()[r];
        EXPECT_EQ(row[0], r <= 155 ? "一般" : r <= 195 ? "中吉" : "大吉");

        const std::vector<std::string> title = linesOf(row[1]);
        switch (titleKind(r)) {
            case Title::Middle:
                EXPECT_EQ(row[1], "中\n簽");
                break;
            case Title::Upper:
                EXPECT_EQ(row[1], "上\n簽");
                break;
            case Title::Plain: {
                // One title, or two with a line holding a space between them.
                int gaps = 0;
                for (size_t i = 0; i < title.size(); ++i)
                    if (title[i] == " ") {
                        ++gaps;
                        // A space may stand only between two titles, so neither the first nor the
                        // last line can be one.
                        EXPECT_TRUE(i > 0 && i + 1 < title.size());
                    } else {
                        EXPECT_TRUE(isHanzi(title[i])) << title[i];
                    }
                EXPECT_LE(gaps, 1);
                EXPECT_GE(title.size(), 2u);
                break;
            }
            case Title::Ancients:
                // Three heading lines and at least two characters of name. A failed ASSERT leaves
                // the whole test, so later rows are then not checked.
                ASSERT_GT(title.size(), 4u);
                // rfind with position 0 can match only at the very start, which makes it a prefix
                // test.
                EXPECT_EQ(row[1].rfind("古\n人\n：\n", 0), 0u);
                EXPECT_TRUE(allHanzi(title, 3));
                break;
            case Title::AncientsSpaced:
                // Five heading lines and at least two characters of name, so the check from line
                // index 5 on has something to look at.
                ASSERT_GT(title.size(), 6u);
                EXPECT_EQ(row[1].rfind("古\n人\n \n:\n \n", 0), 0u);
                EXPECT_TRUE(allHanzi(title, 5));
                break;
        }

        const char* const ends[4] = {"，", "；", "，", "。"};
        for (int v = 0; v < 4; ++v) {
            std::vector<std::string> verse = linesOf(row[2 + v]);
            ASSERT_EQ(verse.size(), 8u) << "verse line " << v;
            // Seven characters and one punctuation mark make the eight lines. The mark is taken
            // off here, so it has to be read from a fresh split below.
            verse.pop_back();
            EXPECT_TRUE(allHanzi(verse)) << "verse line " << v;
            const std::string mark = linesOf(row[2 + v]).back();
            if (v == 1 && mark == "，")
                ++commaAfterSecondLine;
            else
                EXPECT_EQ(mark, ends[v]) << "verse line " << v;
        }
    }
    EXPECT_EQ(commaAfterSecondLine, 1);
}

TEST(StickTable, NoTwoSticksAreAlike) {
    std::set<std::vector<std::string>> verses;
    std::set<std::string> lines;
    for (const StickRow& row : table()) {
        // Grade and title are left out of the comparison, since many rows share them.
        verses.insert({row.begin() + 2, row.end()});
        // insert reports false for a text already present, so a verse line may not recur anywhere
        // in the table, not even in another column.
        for (int v = 2; v < 6; ++v) EXPECT_TRUE(lines.insert(row[v]).second) << row[v];
    }
    EXPECT_EQ(verses.size(), size_t(kStickCount));
}

TEST(StickTable, KeepsTheThreeFixedRowsWordForWord) {
    const StickRow row0 = {"一般",
                           "中\n簽",
                           "福\n無\n私\n與\n皆\n天\n賜\n，",
                           "禍\n不\n空\n生\n自\n有\n招\n；",
                           "一\n片\n婆\n心\n能\n積\n善\n，",
                           "自\n然\n福\n長\n福\n潛\n消\n。"};
    const StickRow row196 = {"大吉",
                             "上\n簽",
                             "帥\n靈\n地\n傑\n逞\n英\n豪\n，",
                             "一\n箭\n分\n明\n點\n大\n敖\n；",
                             "得\n意\n春\n風\n攜\n滿\n袖\n，",
                             "馬\n頭\n聲\n唱\n狀\n元\n高\n。"};
    const StickRow row258 = {"大吉",
                             "古\n人\n：\n龍\n虎\n渡\n姜\n公",
                             "靈\n籤\n求\n得\n第\n一\n枝\n，",
                             "龍\n虎\n風\n雲\n際\n會\n時\n；",
                             "一\n旦\n凌\n霄\n揚\n自\n樂\n，",
                             "任\n君\n來\n往\n赴\n瑤\n池\n。"};
    EXPECT_EQ(table()[0], row0);
    EXPECT_EQ(table()[196], row196);
    EXPECT_EQ(table()[258], row258);
}

TEST(StickTable, AMissingOrDamagedFileIsRefusedWithItsPath) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "sticks_bad";
    fs::create_directories(dir / "data");
    // The path comes from the same function the loader's callers can use, so the bad file lies
    // where the message is expected to point.
    const std::string path = stickTablePath(dir.string());
    const struct {
        const char* content;  // nullptr: no file
        const char* why;
    } cases[] = {
        {nullptr, "cannot be read"},
        {"[1, 2", "not valid JSON"},
        {R"({"sticks": []})", "no \"rows\""},
        {R"({"rows": [["a", "b", "c", "d", "e", "f"]]})", "holds 1 rows"},
        {R"({"rows": [1e400]})", "not valid JSON"},
        {"<dir>", "is a directory"},
        {"<fifo>", "is not a regular file"},
    };
    for (const auto& c : cases) {
        // The previous case may have left a directory or a FIFO here. remove_all clears either,
        // and accepts a path that does not exist.
        fs::remove_all(path);
        const std::string content = c.content ? c.content : "";
        if (content == "<dir>")
            fs::create_directories(path);
        else if (content == "<fifo>")
            ::mkfifo(path.c_str(), 0644);
        else if (c.content)
            std::ofstream(path) << c.content;
        // Another exception type is not caught here, so it fails the test as well.
        try {
            loadStickTable(dir.string());
            ADD_FAILURE() << "accepted: " << (c.content ? c.content : "no file");
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST(StickTable, ARowThatIsNotSixTextsIsRefused) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "sticks_row";
    fs::create_directories(dir / "data");
    std::string rows;
    // The row count is right and row 17 alone is bad, so the refusal must come from the cell check
    // and not from the count. The number stands in the sixth cell, which the message calls column
    // 5, counting from 0.
    for (int r = 0; r < kStickCount; ++r)
        rows += std::string(r ? "," : "") +
                (r == 17 ? R"(["a", "b", "c", "d", "e", 6])" : R"(["a", "b", "c", "d", "e", "f"])");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(stickTablePath(dir.string())) << R"({"rows": [)" << rows << "]}";
    try {
        loadStickTable(dir.string());
        ADD_FAILURE() << "accepted a number cell";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("row 17 column 5"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace hk
