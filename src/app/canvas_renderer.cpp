#include "app/canvas_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hk::app {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Modes: 0 flat colour, 1 tinted picture, 2 glyph coverage, 3 premultiplied layer.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (uMode == 3) { fragColor = texture(uTexture, vUv); return; }
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTexture, vUv);
    if (uMode == 2) c.a *= texture(uTexture, vUv).r;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

enum Mode { kSolid = 0, kPicture = 1, kGlyph = 2, kLayer = 3 };

int alignOf(const std::string& align) { return align == "left" ? 0 : align == "right" ? 2 : 1; }

}  // namespace

std::vector<CanvasCommand> canvasCommands(const std::vector<CanvasItem>& items, float scale) {
    std::vector<CanvasCommand> out;
    for (const CanvasItem& item : items) {
        const SceneObject& o = *item.object;
        bool painted = o.shape == "panel" || o.shape == "image" || o.shape == "button";
        if (painted && o.alpha > 0) {
            CanvasCommand c;
            c.rect = item.rect;
            c.r = o.color.x;
            c.g = o.color.y;
            c.b = o.color.z;
            c.a = o.alpha;
            if (!o.sprite().empty()) {
                c.kind = CanvasCommand::Kind::Picture;
                c.sprite = o.sprite();
                c.mirrored = o.mirrored();
            }
            out.push_back(c);
        }
        if (o.label() && !o.label()->text.empty()) {
            const Label& label = *o.label();
            CanvasCommand t;
            t.kind = CanvasCommand::Kind::Text;
            t.rect = item.rect;
            t.r = label.color.x;
            t.g = label.color.y;
            t.b = label.color.z;
            t.a = 1;
            t.text = label.text;
            t.pixelSize = std::max(6, int(std::lround(float(label.fontSize) * scale)));
            t.align = alignOf(label.align);
            out.push_back(t);
        }
    }
    return out;
}

CanvasRenderer::CanvasRenderer(TextureCache& textures, GlyphAtlas& glyphs)
    : textures_(textures), glyphs_(glyphs), program_(kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attrib = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, offsetof(QuadVertex, x));
    attrib(1, 2, offsetof(QuadVertex, u));
    attrib(2, 4, offsetof(QuadVertex, r));
    glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::addQuad(const PixelRect& rc, float u0, float v0, float u1, float v1,
                             const CanvasCommand& c) {
    QuadVertex a{rc.x, rc.y, u0, v1, c.r, c.g, c.b, c.a};
    QuadVertex b{rc.x + rc.w, rc.y, u1, v1, c.r, c.g, c.b, c.a};
    QuadVertex d{rc.x + rc.w, rc.y + rc.h, u1, v0, c.r, c.g, c.b, c.a};
    QuadVertex e{rc.x, rc.y + rc.h, u0, v0, c.r, c.g, c.b, c.a};
    batch_.insert(batch_.end(), {a, b, d, a, d, e});
}

// A box that meets one already noted joins it (a button's text its button); past a handful of
// boxes they all become one.
void CanvasRenderer::notePainted(const PixelRect& r) {
    constexpr size_t kMostBoxes = 8;
    if (r.w <= 0 || r.h <= 0) return;
    auto unite = [](const PixelRect& a, const PixelRect& b) {
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    auto meet = [](const PixelRect& a, const PixelRect& b) {
        return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
    };
    PixelRect box = r;
    // A grown box may now meet others: they are taken in until none is left to meet.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < painted_.size(); ++i)
            if (meet(painted_[i], box)) {
                box = unite(painted_[i], box);
                painted_.erase(painted_.begin() + long(i));
                grew = true;
                break;
            }
    }
    painted_.push_back(box);
    if (painted_.size() > kMostBoxes) {
        for (size_t i = 1; i < painted_.size(); ++i) painted_[0] = unite(painted_[0], painted_[i]);
        painted_.resize(1);
    }
}

// Quads of one mode and texture in a row go to the driver as one draw.
void CanvasRenderer::batchFor(int mode, GLuint texture) {
    if (!batch_.empty() && (mode != batchMode_ || texture != batchTexture_)) flush();
    batchMode_ = mode;
    batchTexture_ = texture;
}

void CanvasRenderer::flush() {
    if (batch_.empty()) return;
    program_.set("uMode", batchMode_);
    // Flat colour binds no picture, which the shader would sample and filter all the same.
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(QuadVertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch_.size()));
    batch_.clear();
}

// Every draw of this program covers a window of `width` x `height` pixels from texture unit 0,
// without depth; `blend` lays premultiplied colours over what is there.
void CanvasRenderer::begin(int width, int height, bool blend) {
    program_.use();
    program_.set("uScreen", float(width), float(height));
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void CanvasRenderer::paint(const std::vector<CanvasCommand>& commands, int width, int height) {
    // The texts are fitted first, which puts every glyph they lack into the atlas before
    // anything is drawn: a glyph added while text drawn from the atlas waits in the driver's
    // queue makes the driver draw all that is queued first, once for each glyph.
    fitted_.clear();
    painted_.clear();
    for (const CanvasCommand& c : commands)
        if (c.kind == CanvasCommand::Kind::Text) fitted_.push_back(fit(c));
    begin(width, height, true);
    size_t text = 0;
    for (const CanvasCommand& c : commands) {
        if (c.kind == CanvasCommand::Kind::Text) {
            paintText(c, fitted_[text++]);
            continue;
        }
        const Texture* tex = c.kind == CanvasCommand::Kind::Picture ? picture(c) : nullptr;
        batchFor(tex ? kPicture : kSolid, tex ? tex->id : 0);
        float u0 = c.mirrored ? 1.0f : 0.0f;
        addQuad(c.rect, u0, 0, 1 - u0, 1, c);
        notePainted(c.rect);
    }
    flush();
    glDisable(GL_BLEND);
}

// A picture drawn at its own size or larger is sampled from its full-size level alone, so its
// smaller levels need not be uploaded: the pixels are the same either way. One drawn far
// smaller leaves out the largest levels it never samples.
const Texture* CanvasRenderer::picture(const CanvasCommand& c) {
    auto size = textures_.size(c.sprite);
    bool minified =
        !size || c.rect.w + 0.5f < float((*size)[0]) || c.rect.h + 0.5f < float((*size)[1]);
    int skip =
        minified && size ? levelsNeverSampled((*size)[0], (*size)[1], c.rect.w, c.rect.h) : 0;
    return textures_.get(c.sprite, minified, skip);
}

FittedText CanvasRenderer::fit(const CanvasCommand& c) {
    auto advance = [this](char32_t ch, int size) { return glyphs_.glyph(ch, size).advance; };
    return fitText(decodeUtf8(c.text), advance, c.pixelSize, c.rect.w, c.rect.h);
}

void CanvasRenderer::paintText(const CanvasCommand& c, const FittedText& fitted) {
    batchFor(kGlyph, glyphs_.texture());
    const auto& lines = fitted.lines;
    int px = fitted.px;
    float lineHeight = std::round(float(px) * kLineSpacing);
    float blockHeight = lineHeight * float(lines.size());
    // Lines are centred as a block in the rectangle; y grows upwards.
    float top = std::round(c.rect.y + c.rect.h / 2 + blockHeight / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        float penX = c.align == 0   ? c.rect.x
                     : c.align == 2 ? c.rect.x + c.rect.w - line.width
                                    : c.rect.x + (c.rect.w - line.width) / 2;
        penX = std::round(penX);
        // CJK glyphs fill the em box from about 0.12 em below the baseline to 0.88 above.
        float baseline =
            std::round(top - float(i) * lineHeight - lineHeight / 2 - 0.38f * float(px));
        for (char32_t ch : line.chars) {
            GlyphAtlas::Glyph g = glyphs_.glyph(ch, px);
            if (g.width > 0) {
                PixelRect r{penX + float(g.left), baseline + float(g.top - g.height),
                            float(g.width), float(g.height)};
                addQuad(r, g.u0, g.v0, g.u1, g.v1, c);
                notePainted(r);
            }
            penX += g.advance;
        }
    }
}

void CanvasRenderer::composite(GLuint texture, int width, int height) {
    drawLayer(texture, width, height, true);
}

void CanvasRenderer::compositePart(GLuint texture, int texWidth, int texHeight,
                                   const std::array<int, 4>& at, int x, int y, int width,
                                   int height) {
    begin(width, height, true);
    CanvasCommand whole;
    batchFor(kLayer, texture);
    float tw = float(texWidth), th = float(texHeight);
    addQuad({float(at[0]), float(at[1]), float(at[2]), float(at[3])}, float(x) / tw,
            float(y + at[3]) / th, float(x + at[2]) / tw, float(y) / th, whole);
    flush();
    glDisable(GL_BLEND);
}

void CanvasRenderer::copy(GLuint texture, int width, int height) {
    drawLayer(texture, width, height, false);
}

void CanvasRenderer::copy(GLuint texture, int width, int height,
                          const std::vector<std::array<int, 4>>& boxes) {
    if (boxes.empty()) return;
    begin(width, height, false);
    CanvasCommand whole;
    // Each box samples the texels under it; the first row is the bottom of the picture.
    batchFor(kLayer, texture);
    float w = float(width), h = float(height);
    for (const auto& [x, y, bw, bh] : boxes)
        addQuad({float(x), float(y), float(bw), float(bh)}, float(x) / w, float(y + bh) / h,
                float(x + bw) / w, float(y) / h, whole);
    flush();
}

void CanvasRenderer::drawLayer(GLuint texture, int width, int height, bool blend) {
    begin(width, height, blend);
    CanvasCommand whole;
    // The layer texture's first row is the bottom of the picture, as rendered.
    batchFor(kLayer, texture);
    addQuad({0, 0, float(width), float(height)}, 0, 1, 1, 0, whole);
    flush();
    glDisable(GL_BLEND);
}

}  // namespace hk::app
