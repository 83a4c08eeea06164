/*
 * Renders glyphs through FreeType when they are first asked for, packs them into a texture in rows
 * from left to right, and remembers them by code point and size. The font is read through a stream
 * over a file descriptor. When a glyph finds no room the texture is emptied, which makes texture
 * coordinates handed out earlier stale, so users of glyph() must check takeReset() before drawing
 * with them. Pictures made by rasterize() bypass the texture and share only the face, whose
 * current size both set before loading glyphs.
 */
#include "app/glyph_atlas.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace hk::app {

namespace {
// The atlas starts at the first size, which holds the texts of a scene or two, and grows to
// the largest when it is full; a full atlas of the largest size starts over.
constexpr int kFirstAtlasSize = 512;
constexpr int kAtlasSize = 1024;
// The empty pixel after each glyph keeps linear filtering from picking up its neighbour.
constexpr int kPadding = 1;
}  // namespace

namespace {

// FreeType maps a font file into memory by default; every page it touches then counts as the
// program's own, some megabytes of a CJK collection. Read through this stream the font costs
// only the parts FreeType keeps.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
    int fd = int(stream->descriptor.value);
    // A count of zero asks only to move to the offset, which pread needs no telling of.
    unsigned long done = 0;
    // pread may deliver less than asked, so it is repeated until the count is met. At the end of
    // the file or on an error the short count returned tells FreeType that the read failed.
    while (done < count) {
        ssize_t got = pread(fd, buffer + done, count - done, off_t(offset + done));
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void closeFont(FT_Stream stream) {
    if (stream->descriptor.value >= 0) ::close(int(stream->descriptor.value));
    // The -1 makes a second close do nothing, instead of closing a descriptor number that may have
    // been reused.
    stream->descriptor.value = -1;
}

}  // namespace

// FreeType keeps a pointer to `stream` while the face is open, so a Face must stay at one address;
// it is therefore held by shared_ptr.
struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_StreamRec stream{};
    int currentSize = 0;

    bool open(const FontFile& font) {
        int fd = ::open(font.path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0) {
            // FreeType does not have the stream yet, so the descriptor is closed by hand on this
            // path.
            if (fd >= 0) ::close(fd);
            return false;
        }
        stream.descriptor.value = fd;
        stream.size = static_cast<unsigned long>(st.st_size);
        stream.read = readFont;
        stream.close = closeFont;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        // FreeType closes the stream itself, also when the face cannot be opened.
        return FT_Open_Face(library, &args, font.index, &face) == 0;
    }

    void setSize(int px) {
        // The size starts at 0, so the first real size is always passed on.
        if (px == currentSize) return;
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
        currentSize = px;
    }

    ~Face() {
        // The face goes before its library, because closing the library frees the faces still open
        // in it. The tests let a Face that was only partly opened be destroyed when openFace
        // throws.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<GlyphAtlas::Face> GlyphAtlas::openFace(const FontFile& font) {
    auto face = std::make_shared<Face>();
    if (FT_Init_FreeType(&face->library) || !face->open(font))
        throw std::runtime_error("cannot open font " + font.path);
    return face;
}

// Needs a current GL context, unlike openFace. The texture gets its storage from clear(), at the
// first size.
GlyphAtlas::GlyphAtlas(std::shared_ptr<Face> face) : ft_(std::move(face)), size_(kFirstAtlasSize) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clear();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

// Allocates the texture anew at `size_`, so growing means setting `size_` first. References
// returned by glyph() end here, since the map is emptied.
void GlyphAtlas::clear() {
    std::vector<uint8_t> zeros(size_t(size_) * size_t(size_), 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
}

bool GlyphAtlas::takeReset() {
    bool was = wasReset_;
    wasReset_ = false;
    return was;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint, int pixelSize) {
    // The code point sits above the 16 bits of the size: 'A' (0x41) at 32 pixels gives 0x410020.
    uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(pixelSize & 0xffff);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    ft_->setSize(pixelSize);
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(ft_->face, FT_ULong(codepoint));
    // A character the face lacks is left out rather than drawn as an empty box.
    if (index == 0 || FT_Load_Glyph(ft_->face, index, FT_LOAD_RENDER)) {
        // The gap is half the pixel size, 16 for size 32. It is stored like a glyph, so FreeType
        // is not asked again for the same character.
        g.advance = float(pixelSize) / 2;
        return glyphs_[key] = g;
    }
    FT_GlyphSlot slot = ft_->face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    g.width = int(bmp.width);
    g.height = int(bmp.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType counts advances in 1/64 pixel: 1120 gives 17.5.
    g.advance = float(slot->advance.x) / 64.0f;
    // A blank such as a space has an advance but no bitmap, and takes no room in the texture.
    if (g.width > 0 && g.height > 0) {
        // With a 512 texture a glyph 20 wide fits at 491 (491 + 20 + 1 = 512) but at 492 starts a
        // new row, placed below the tallest glyph of the old one.
        if (penX_ + g.width + kPadding > size_) {
            penX_ = 0;
            penY_ += rowHeight_ + kPadding;
            rowHeight_ = 0;
        }
        // Tested after the row change, which may have moved the pen down. clear() puts the pen
        // back in the corner, so this glyph becomes the first in the emptied texture, grown from
        // 512 to 1024 or kept at 1024.
        if (penY_ + g.height + kPadding > size_) {
            size_ = std::min(2 * size_, kAtlasSize);
            clear();
            wasReset_ = true;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Bitmap rows may be padded, and their distance in bytes equals pixels at one byte each.
        // This is global GL state, so it is set back to 0 after the upload for other uploads.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bmp.pitch);
        glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE,
                        bmp.buffer);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // Worked out after a possible growth, as the coordinates are fractions of the current
        // size.
        g.u0 = float(penX_) / float(size_);
        g.v0 = float(penY_) / float(size_);
        g.u1 = float(penX_ + g.width) / float(size_);
        g.v1 = float(penY_ + g.height) / float(size_);
        penX_ += g.width + kPadding;
        rowHeight_ = std::max(rowHeight_, g.height);
    }
    return glyphs_[key] = g;
}

// Works in two passes: the first measures the lines to size the picture, the second draws them.
Image GlyphAtlas::rasterize(const std::string& utf8, int pixelSize) {
    ft_->setSize(pixelSize);
    FT_Face face = ft_->face;
    std::vector<std::u32string> lines(1);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    auto advance = [&](char32_t c) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
        // The fallback width matches the one in the drawing pass; if they differed, the measured
        // width would no longer fit the text.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT)) return pixelSize / 2;
        return int(face->glyph->advance.x / 64);
    };
    int width = 1;
    for (const auto& line : lines) {
        int w = 0;
        for (char32_t c : line) w += advance(c);
        width = std::max(width, w);
    }
    // For size 40 a line is 50 high and its baseline lies 36 below its top, so the second line's
    // baseline is at 86. Empty text still gives one line, 3 pixels wide.
    int lineHeight = pixelSize * 5 / 4;
    Image image;
    image.width = width + 2;
    image.height = lineHeight * int(lines.size());
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 255);
    // Only alpha is cleared; the colour stays white even where nothing is drawn, so smoothing at
    // the edges brings in no dark fringe.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 0;
    for (size_t row = 0; row < lines.size(); ++row) {
        int pen = 1;
        int baseline = int(row) * lineHeight + pixelSize * 9 / 10;
        for (char32_t c : lines[row]) {
            FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER)) {
                pen += pixelSize / 2;
                continue;
            }
            const FT_Bitmap& bmp = face->glyph->bitmap;
            for (int y = 0; y < int(bmp.rows); ++y)
                for (int x = 0; x < int(bmp.width); ++x) {
                    int px = pen + face->glyph->bitmap_left + x;
                    int py = baseline - face->glyph->bitmap_top + y;
                    // A bitmap may reach beyond its advance or its line, so pixels outside the
                    // picture are dropped.
                    if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                    uint8_t& a =
                        image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4 + 3];
                    // Neighbouring bitmaps may overlap; keeping the larger coverage stops an empty
                    // corner of one from erasing the other.
                    a = std::max(a, bmp.buffer[y * bmp.pitch + x]);
                }
            pen += int(face->glyph->advance.x / 64);
        }
    }
    return image;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
        // four. A stray continuation byte gives 0 and is skipped, as is a first byte whose
        // sequence runs past the end.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > text.size()) {
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the first byte, 0x1f for two bytes. C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7f >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // After a broken sequence only one byte is passed over, so a good character inside it is
        // still found: C3 41 yields 'A'.
        i += ok ? size_t(len) : 1;
        if (ok) out.push_back(cp);
    }
    return out;
}

}  // namespace hk::app
