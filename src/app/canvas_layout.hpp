#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/math3d.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// Maps the 1280 x 720 reference canvas into the window's 16:9 area.
struct CanvasTransform {
    PixelRect area;  // the 16:9 area in window pixels, origin bottom-left
    static constexpr float kWidth = 1280, kHeight = 720;
    float scale() const { return area.w / kWidth; }
    PixelRect toPixels(const Rect& r) const;
};

// One shown on-screen object with its window rectangle, in drawing order (later is on top).
struct CanvasItem {
    const SceneObject* object;
    PixelRect rect;
};

// Every shown on-screen object of the scene, parents before their children.
std::vector<CanvasItem> layoutCanvas(Scene& scene, const CanvasTransform& canvas);

// Whether pointing at this object counts as pointing at the interface (a visible panel,
// picture or button), which then lies between the pointer and the table.
bool catchesPointer(const SceneObject& obj);

// One line of laid-out text and its width in pixels.
struct TextLine {
    std::u32string chars;
    float width = 0;
};

// The advance of a character at a pixel size.
using Advance = std::function<float(char32_t, int px)>;

// Breaks text into lines no wider than `maxWidth`: at each newline and, where a line would run
// past the width, after its last space when it has one (Latin words stay whole), else between
// two characters by the usual rules of Chinese line breaking: no line starts with closing
// punctuation ("。", "，", "」", ...) and none ends with opening punctuation ("「", "（", ...);
// such a mark moves to the next line with the character beside it.
std::vector<TextLine> breakLines(const std::u32string& text, const Advance& advance, int px,
                                 float maxWidth);

// Text laid out to stay inside a w x h frame: its lines at the largest pixel size, from `px`
// down, at which the widest line fits the width and the lines, `kLineSpacing` em apart, fit
// the height.
struct FittedText {
    std::vector<TextLine> lines;
    int px = 0;
};
inline constexpr float kLineSpacing = 1.3f;
FittedText fitText(const std::u32string& text, const Advance& advance, int px, float w, float h);

}  // namespace hk::app
