#pragma once

#include <optional>
#include <string>

namespace hk::app {

// One face of a font file: a collection such as NotoSansCJK-Regular.ttc holds several.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The Traditional Chinese face of a CJK font found through fontconfig (the TC face of a
// collection, not its Japanese one), covering the characters the game shows; nothing when
// the system has none.
std::optional<FontFile> findTraditionalChineseFont();

}  // namespace hk::app
