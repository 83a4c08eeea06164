#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/canvas_layout.hpp"
#include "app/gl_program.hpp"
#include "app/glyph_atlas.hpp"
#include "app/textures.hpp"

namespace hk::app {

// One thing the on-screen layer paints, in window pixels (origin bottom-left).
struct CanvasCommand {
    enum class Kind { Solid, Picture, Text };
    Kind kind = Kind::Solid;
    PixelRect rect;
    float r = 1, g = 1, b = 1, a = 1;
    std::string sprite;
    bool mirrored = false;
    std::string text;
    int pixelSize = 14;
    int align = 1;  // 0 left, 1 centre, 2 right
    friend bool operator==(const CanvasCommand&, const CanvasCommand&) = default;
};

// Panels, pictures, buttons and labels of the shown on-screen objects, in drawing order.
std::vector<CanvasCommand> canvasCommands(const std::vector<CanvasItem>& items, float scale);

// Paints canvas commands with alpha blending, text through a glyph atlas. Output is
// premultiplied by alpha, so a layer painted into a clear texture composites exactly.
class CanvasRenderer {
  public:
    CanvasRenderer(TextureCache& textures, GlyphAtlas& glyphs);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Paints into the bound framebuffer of the given size.
    void paint(const std::vector<CanvasCommand>& commands, int width, int height);
    // A few boxes around everything the last paint drew (window pixels, origin bottom-left);
    // none when it drew nothing. Outside them a layer painted into a clear texture stays clear.
    const std::vector<PixelRect>& painted() const { return painted_; }
    // Copies a premultiplied texture over the whole bound framebuffer.
    void composite(GLuint texture, int width, int height);
    // The same for one box of the framebuffer (`at`: x, y, width, height in pixels) from a
    // texture of `texWidth` x `texHeight` that holds it from texel `x`, `y` on.
    void compositePart(GLuint texture, int texWidth, int texHeight, const std::array<int, 4>& at,
                       int x, int y, int width, int height);
    // Puts a texture of the framebuffer's size in its place, pixel for pixel (the scissor
    // box applies): a copy through the program already built, where a blit would make the
    // driver build programs of its own.
    void copy(GLuint texture, int width, int height);
    // The same inside each of `boxes` (window pixels), in one draw and without the scissor.
    void copy(GLuint texture, int width, int height, const std::vector<std::array<int, 4>>& boxes);

  private:
    struct QuadVertex {
        float x, y, u, v, r, g, b, a;
    };
    void begin(int width, int height, bool blend);
    void addQuad(const PixelRect& rect, float u0, float v0, float u1, float v1,
                 const CanvasCommand& c);
    void notePainted(const PixelRect& rect);
    void batchFor(int mode, GLuint texture);
    void flush();
    FittedText fit(const CanvasCommand& c);
    void paintText(const CanvasCommand& c, const FittedText& fitted);
    void drawLayer(GLuint texture, int width, int height, bool blend);
    const Texture* picture(const CanvasCommand& c);

    TextureCache& textures_;
    GlyphAtlas& glyphs_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<QuadVertex> batch_;
    int batchMode_ = 0;
    GLuint batchTexture_ = 0;
    std::vector<FittedText> fitted_;  // the texts of the paint under way, in order
    std::vector<PixelRect> painted_;
};

}  // namespace hk::app
