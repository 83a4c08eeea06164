#include "app/font_lookup.hpp"

#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <string_view>

namespace hk::app {

namespace {

// Characters that must all be present: the face is useless for the game otherwise.
constexpr char32_t kProbe[] = {U'香', U'港', U'麻', U'雀', U'東', U'發',
                               U'萬', U'筒', U'番', U'A',  U'9'};

bool coversProbe(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    for (char32_t c : kProbe)
        if (!FcCharSetHasChar(chars, FcChar32(c))) return false;
    return true;
}

// Faces of a CJK family made for another written language draw some characters in shapes
// foreign to Hong Kong readers; the Japanese ones most of all.
bool hasTag(std::string_view family, std::initializer_list<std::string_view> tags) {
    for (std::string_view tag : tags)
        if (family.find(tag) != std::string_view::npos) return true;
    return false;
}

std::optional<FontFile> describe(FcPattern* font) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    return FontFile{reinterpret_cast<const char*>(file), index,
                    family ? reinterpret_cast<const char*>(family) : ""};
}

}  // namespace

std::optional<FontFile> findTraditionalChineseFont() {
    if (!FcInit()) return std::nullopt;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK TC"));
    FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcFontSet* sorted = FcFontSort(nullptr, want, FcFalse, nullptr, &result);
    std::optional<FontFile> best, fallback;
    for (int i = 0; sorted && i < sorted->nfont && !best; ++i) {
        FcPattern* font = sorted->fonts[i];
        if (!coversProbe(font)) continue;
        auto face = describe(font);
        if (!face || hasTag(face->family, {" JP"})) continue;
        if (!hasTag(face->family, {" KR", " SC", " CN"}))
            best = face;
        else if (!fallback)
            fallback = face;
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(want);
    // Nothing else asks fontconfig: its configuration and font lists need not stay in memory.
    FcFini();
    return best ? best : fallback;
}

}  // namespace hk::app
