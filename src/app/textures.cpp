/*
 * Uploads pictures to OpenGL and keeps them until a scene no longer draws them. A request first
 * looks up its path; on a miss, or when the texture lacks the levels needed, it goes to the pack
 * if that lists the picture, else to the PNG file. Three maps own the textures, and the path map
 * only points into them, which holds because std::map nodes stay put. Each request stamps the
 * current scene on its texture, and the release step goes by that stamp. All of it except the size
 * lookup needs a current GL context.
 */
#include "app/textures.hpp"

#include <algorithm>

#include "app/mip_levels.hpp"

namespace hk::app {

namespace {

// A texture serves a draw that needs its smaller levels only if it has them, and a draw that
// samples a level only if it starts at that level or a larger one.
bool serves(const Texture& tex, bool minified, int skipLevels) {
    // A texture starting at level 2 serves a smaller draw that may skip 3 levels, but not one that
    // may skip 1; a draw at full size needs level 0.
    return (tex.mipmapped || !minified) && tex.firstLevel <= (minified ? skipLevels : 0);
}

void setFilters(bool mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set both ways because fromPack refills the same texture object: one first uploaded with a
    // single level would otherwise stay limited to it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? 1000 : 0);
}

}  // namespace

// A 512 x 512 picture drawn at 64 x 64 has scale 8 and samples level 3. The loop passes 4 <= 8 and
// 8 <= 8, stops at 16, and returns 2, so level 2 is the largest kept. A 100 x 100 picture can skip
// 2 at most, as 100 does not divide by 8.
int levelsNeverSampled(int width, int height, float drawnWidth, float drawnHeight) {
    if (drawnWidth <= 0 || drawnHeight <= 0) return 0;
    float scale = std::max(float(width) / drawnWidth, float(height) / drawnHeight);
    auto halves = [](int n, int k) { return n % (1 << k) == 0; };
    int skip = 0;
    // The finest level sampled is the whole part of log2(scale); one below it stays.
    while (float(4 << skip) <= scale && halves(width, skip + 1) && halves(height, skip + 1)) ++skip;
    return skip;
}

// The levels are made here because a software renderer builds mipmaps far more slowly.
void uploadWithMipmaps(const Image& image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Image level = image;
    for (int i = 0;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        // The chain must reach 1 x 1, or the mipmap filter would find the texture incomplete.
        if (level.width == 1 && level.height == 1) break;
        level = halfSize(level);
    }
    setFilters(true);
}

// pack_ opens from assetDir_, not from the moved parameter, so assetDir_ must stay declared before
// it.
TextureCache::TextureCache(std::string assetDir)
    : assetDir_(std::move(assetDir)), pack_(PicturePack::open(assetDir_)) {}

TextureCache::~TextureCache() {
    for (auto& [offset, tex] : byPackOffset_) glDeleteTextures(1, &tex.id);
    for (auto& [path, tex] : byPngPath_) glDeleteTextures(1, &tex.id);
    for (auto& [key, tex] : made_) glDeleteTextures(1, &tex.id);
}

std::optional<std::array<int, 2>> TextureCache::size(const std::string& resourcePath) const {
    if (auto it = byPath_.find(resourcePath); it != byPath_.end() && it->second)
        return std::array<int, 2>{it->second->width, it->second->height};
    if (const PicturePack::Entry* e = pack_ ? pack_->find(resourcePath) : nullptr)
        return std::array<int, 2>{e->width, e->height};
    return std::nullopt;
}

const Texture* TextureCache::get(const std::string& resourcePath, bool minified, int skipLevels) {
    if (resourcePath.empty()) return nullptr;
    auto it = byPath_.find(resourcePath);
    // A known null is returned at once, so an unreadable picture is neither tried nor reported
    // again.
    if (it != byPath_.end() && (!it->second || serves(*it->second, minified, skipLevels))) {
        if (it->second) it->second->drawnIn = scene_;
        return it->second;
    }
    Texture* tex = nullptr;
    if (const PicturePack::Entry* e = pack_ ? pack_->find(resourcePath) : nullptr)
        tex = fromPack(*e, minified, skipLevels);
    else
        tex = fromPng(resourcePath);
    if (!tex && warn) warn("cannot read picture " + assetDir_ + "/" + resourcePath + ".png");
    if (tex) tex->drawnIn = scene_;
    byPath_[resourcePath] = tex;
    return tex;
}

const Texture& TextureCache::made(const std::string& key, const std::function<Image()>& make) {
    // A new entry has id 0, which means not uploaded yet. Once it has an id, make is not called
    // again, so a changed picture needs another key.
    Texture& tex = made_[key];
    tex.drawnIn = scene_;
    if (tex.id) return tex;
    Image image = make();
    tex.width = image.width;
    tex.height = image.height;
    tex.mipmapped = true;
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    uploadWithMipmaps(image);
    return tex;
}

void TextureCache::releaseUndrawn() {
    // Paths of pictures that cannot be read stay known, so that each is reported once.
    std::erase_if(byPath_, [&](const auto& entry) {
        return entry.second && entry.second->drawnIn != scene_;
    });
    // Comes after the path map is pruned: that step reads drawnIn through pointers into the
    // entries erased here.
    auto release = [&](auto& textures) {
        std::erase_if(textures, [&](auto& entry) {
            if (entry.second.drawnIn == scene_) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    };
    release(byPackOffset_);
    release(byPngPath_);
    release(made_);
}

// A picture first drawn at its own size gets its smaller levels once it is drawn smaller.
Texture* TextureCache::fromPack(const PicturePack::Entry& entry, bool minified, int skipLevels) {
    Texture& tex = byPackOffset_[entry.offset];
    if (tex.id && serves(tex, minified, skipLevels)) return &tex;
    // At least one level is left to upload: with 5 levels and 7 to skip, first is 4 and levels is
    // 1.
    int first = minified ? std::clamp(skipLevels, 0, entry.levels - 1) : 0;
    int levels = minified ? entry.levels - first : 1;
    // The pixels live in the driver once uploaded: the buffer goes with this call.
    std::vector<uint8_t> pixels;
    if (!pack_->read(entry, first, levels, pixels)) {
        // Only an entry added by this call is dropped; an uploaded texture may still be in use
        // under another path.
        if (!tex.id) byPackOffset_.erase(entry.offset);
        return nullptr;
    }
    if (!tex.id) glGenTextures(1, &tex.id);
    // The full picture's size even when larger levels are left out, so size() answers the same
    // either way.
    tex.width = entry.width;
    tex.height = entry.height;
    tex.mipmapped = minified;
    tex.firstLevel = first;
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = entry.width, h = entry.height;
    // Finds the size of the first level uploaded: 256 x 64 with first 2 gives 64 x 16.
    for (int i = 0; i < first; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    const uint8_t* level = pixels.data();
    for (int i = 0; i < levels; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
        // Levels lie one after another at 4 bytes a pixel: 64 x 16 moves on by 4096 bytes.
        level += size_t(w) * size_t(h) * 4;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    setFilters(minified);
    return &tex;
}

// Takes no level arguments, because the full chain uploaded here serves either kind of draw.
Texture* TextureCache::fromPng(const std::string& resourcePath) {
    if (auto it = byPngPath_.find(resourcePath); it != byPngPath_.end()) return &it->second;
    auto image = readPng(assetDir_ + "/" + resourcePath + ".png");
    // Returns before the map is touched, so a failed read leaves no empty entry.
    if (!image) return nullptr;
    Texture& tex = byPngPath_[resourcePath];
    tex.width = image->width;
    tex.height = image->height;
    tex.mipmapped = true;
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    uploadWithMipmaps(*image);
    return &tex;
}

}  // namespace hk::app
