/*
 * Lays out the help panel, the quit question and the focus frame as lists of canvas commands,
 * without drawing them or handling keys. Positions are given on a 1280 x 720 canvas with y growing
 * upwards; CanvasTransform turns them into window pixels through the letterbox. Backgrounds come
 * before the text that lies on them.
 */
#include "app/overlays.hpp"

#include <algorithm>

#include "app/canvas_layout.hpp"

namespace hk::app {

namespace {

CanvasCommand solid(const PixelRect& rect, float r, float g, float b, float a) {
    CanvasCommand c;
    c.rect = rect;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    return c;
}

CanvasCommand text(const PixelRect& rect, const std::string& s, int pixelSize, int align, float r,
                   float g, float b) {
    CanvasCommand c = solid(rect, r, g, b, 1);
    c.kind = CanvasCommand::Kind::Text;
    c.text = s;
    c.pixelSize = pixelSize;
    c.align = align;
    return c;
}

}  // namespace

std::vector<CanvasCommand> helpOverlay(const std::vector<HelpLine>& lines, int width, int height) {
    CanvasTransform canvas{letterbox(width, height)};
    std::vector<CanvasCommand> out;
    // A veil over the whole canvas first: the scene's bars along its edges (the game room's
    // caption, the money) would otherwise stand out half over the panel's edge.
    out.push_back(solid(canvas.toPixels({0, 0, 1280, 720}), 0, 0, 0, 0.7f));
    out.push_back(solid(canvas.toPixels({60, 40, 1160, 640}), 0.05f, 0.05f, 0.05f, 0.95f));
    // Text sizes follow the window's scale but do not fall below 8 pixels.
    int size = std::max(8, int(21 * canvas.scale()));
    out.push_back(text(canvas.toPixels({60, 620, 1160, 50}), "鍵盤 Keys",
                       std::max(8, int(28 * canvas.scale())), 1, 1, 0.85f, 0.3f));
    // Two columns, the first filled before the second.
    const size_t perColumn = (lines.size() + 1) / 2;
    // Rows are 44 high until a column has more than 12, then share 560: with 30 lines, 15 rows of
    // about 37.3. The inner max avoids a division by zero when there are no lines.
    const float lineHeight = std::min(44.0f, 560.0f / float(std::max<size_t>(perColumn, 1)));
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = i < perColumn ? 90 : 650;
        float y = 610 - lineHeight * float(i % perColumn + 1);
        out.push_back(
            text(canvas.toPixels({x, y, 170, lineHeight}), lines[i].keys, size, 0, 1, 0.85f, 0.3f));
        out.push_back(text(canvas.toPixels({x + 175, y, 380, lineHeight}), lines[i].words, size, 0,
                           0.95f, 0.95f, 0.95f));
    }
    return out;
}

// The question stands above its key hint, both inside the panel from y 250 to 470.
std::vector<CanvasCommand> quitQuestion(int width, int height) {
    CanvasTransform canvas{letterbox(width, height)};
    std::vector<CanvasCommand> out;
    out.push_back(solid(canvas.toPixels({340, 250, 600, 220}), 0.08f, 0.08f, 0.1f, 0.94f));
    out.push_back(text(canvas.toPixels({340, 380, 600, 60}), "要離開遊戲嗎？",
                       std::max(8, int(34 * canvas.scale())), 1, 1, 1, 1));
    out.push_back(text(canvas.toPixels({340, 290, 600, 50}), "Enter 離開      Esc 返回",
                       std::max(8, int(24 * canvas.scale())), 1, 1, 0.85f, 0.3f));
    return out;
}

std::vector<CanvasCommand> focusFrame(const Rect& button, int width, int height) {
    CanvasTransform canvas{letterbox(width, height)};
    const float t = 4;
    // Grown by the strip's thickness on every side, so the frame lies just outside the button: for
    // x 100 and width 200 the upright strips cover 96 to 100 and 300 to 304.
    const Rect b{button.x - t, button.y - t, button.w + 2 * t, button.h + 2 * t};
    std::vector<CanvasCommand> out;
    // Bottom, top, left and right strips. They overlap at the corners, which does not show because
    // the colour is opaque.
    for (const Rect& edge : {Rect{b.x, b.y, b.w, t}, Rect{b.x, b.y + b.h - t, b.w, t},
                             Rect{b.x, b.y, t, b.h}, Rect{b.x + b.w - t, b.y, t, b.h}})
        out.push_back(solid(canvas.toPixels(edge), 1, 0.8f, 0.2f, 1));
    return out;
}

}  // namespace hk::app
