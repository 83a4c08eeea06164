#include "app/canvas_layout.hpp"

#include <algorithm>
#include <cmath>

namespace hk::app {

namespace {

void collect(const SceneObject& obj, const CanvasTransform& canvas, std::vector<CanvasItem>& out) {
    if (!obj.active()) return;
    out.push_back({&obj, canvas.toPixels(obj.screenRect())});
    for (const auto& child : obj.children()) collect(*child, canvas, out);
}

}  // namespace

PixelRect CanvasTransform::toPixels(const Rect& r) const {
    float k = scale();
    return {area.x + r.x * k, area.y + r.y * area.h / kHeight, r.w * k, r.h * area.h / kHeight};
}

std::vector<CanvasItem> layoutCanvas(Scene& scene, const CanvasTransform& canvas) {
    std::vector<CanvasItem> out;
    for (const auto& top : scene.root().children())
        if (top->onScreen) collect(*top, canvas, out);
    return out;
}

bool catchesPointer(const SceneObject& obj) {
    if (obj.onClick) return true;
    return (obj.shape == "panel" || obj.shape == "image" || obj.shape == "button") && obj.alpha > 0;
}

namespace {

// Marks that may not start a line: closing brackets and quotes, and the stops and pauses.
bool closesText(char32_t c) {
    static const std::u32string kClosing = U"。，、；：？！」』）》〉】〕｝］”’…‥・．,.;:?!)]}%";
    return kClosing.find(c) != std::u32string::npos;
}

// Marks that may not end a line: opening brackets and quotes.
bool opensText(char32_t c) {
    static const std::u32string kOpening = U"「『（《〈【〔｛［“‘([{";
    return kOpening.find(c) != std::u32string::npos;
}

float widthOf(const std::u32string& chars, const Advance& advance, int px) {
    float w = 0;
    for (char32_t c : chars) w += advance(c, px);
    return w;
}

// Where a full line breaks when `next` is the character that does not fit: the number of its
// characters that stay on it.
size_t breakPoint(const std::u32string& line, char32_t next) {
    size_t space = line.rfind(U' ');
    if (space != std::u32string::npos && space + 1 < line.size()) return space + 1;
    size_t cut = line.size();
    // A closing mark takes the character before it along (and any marks between them).
    if (closesText(next)) {
        while (cut > 1 && closesText(line[cut - 1])) --cut;
        cut = cut > 1 ? cut - 1 : line.size();
    }
    while (cut > 1 && opensText(line[cut - 1])) --cut;
    return cut;
}

}  // namespace

std::vector<TextLine> breakLines(const std::u32string& text, const Advance& advance, int px,
                                 float maxWidth) {
    std::vector<TextLine> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        float adv = advance(c, px);
        TextLine& line = lines.back();
        if (line.width + adv > maxWidth && !line.chars.empty() && c != U' ') {
            size_t cut = breakPoint(line.chars, c);
            TextLine next;
            // A break after a space leaves the space at the end of the line it ends.
            next.chars = line.chars.substr(cut);
            line.chars.resize(cut);
            while (!line.chars.empty() && line.chars.back() == U' ') line.chars.pop_back();
            line.width = widthOf(line.chars, advance, px);
            next.width = widthOf(next.chars, advance, px);
            lines.push_back(std::move(next));
        }
        lines.back().chars.push_back(c);
        lines.back().width += adv;
    }
    return lines;
}

FittedText fitText(const std::u32string& text, const Advance& advance, int px, float w, float h) {
    constexpr int kSmallest = 6;
    FittedText fitted;
    for (int size = px;; size = std::max(kSmallest, size * 9 / 10)) {
        fitted.px = size;
        fitted.lines = breakLines(text, advance, size, std::max(w, float(size)));
        float widest = 0;
        for (const TextLine& line : fitted.lines) widest = std::max(widest, line.width);
        // The last line needs only its own em, not the spacing below it.
        float height =
            std::round(float(size) * kLineSpacing) * float(fitted.lines.size() - 1) + float(size);
        if ((widest <= w && height <= h) || size == kSmallest) return fitted;
    }
}

}  // namespace hk::app
