#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/font_lookup.hpp"
#include "app/gl.hpp"
#include "app/png_io.hpp"

namespace hk::app {

// Glyphs of one font face rendered by FreeType into a single-channel texture, each glyph
// once per pixel size. When the texture is full it starts again from empty, twice as large
// while it may grow, and says so.
class GlyphAtlas {
  public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle
        int width = 0, height = 0;             // bitmap size in pixels
        int left = 0, top = 0;                 // bitmap offset from the pen, y up
        float advance = 0;                     // pen advance in pixels
    };

    // A face opened by FreeType, for an atlas. Opening it needs no GL context, so it may
    // be done on another thread. Throws std::runtime_error when FreeType cannot open it.
    struct Face;
    static std::shared_ptr<Face> openFace(const FontFile& font);

    explicit GlyphAtlas(std::shared_ptr<Face> face);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& glyph(char32_t codepoint, int pixelSize);
    GLuint texture() const { return texture_; }
    // The text (lines split at '\n') as a picture of its own: white, its coverage in alpha,
    // one `pixelSize` high per line. Labels on 3D objects are drawn with it.
    Image rasterize(const std::string& utf8, int pixelSize);
    // True once after the atlas had to be emptied: text drawn before then must be redrawn.
    bool takeReset();

  private:
    void clear();
    std::shared_ptr<Face> ft_;
    GLuint texture_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int size_;  // of the texture, in pixels each way
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool wasReset_ = false;
};

// Decodes UTF-8 text into code points; broken bytes are skipped.
std::u32string decodeUtf8(const std::string& text);

}  // namespace hk::app
