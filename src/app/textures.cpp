#include "app/textures.hpp"

#include <algorithm>

#include "app/png_io.hpp"

namespace hk::app {

namespace {

// The next smaller level of a picture: each pixel the mean of (up to) four. Made here because
// a software renderer builds mipmaps far more slowly than this loop does.
Image halve(const Image& src) {
    Image dst;
    dst.width = std::max(1, src.width / 2);
    dst.height = std::max(1, src.height / 2);
    dst.rgba.resize(size_t(dst.width) * size_t(dst.height) * 4);
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        int sx = std::min(src.width - 1, 2 * x + dx);
                        int sy = std::min(src.height - 1, 2 * y + dy);
                        sum +=
                            src.rgba[(size_t(sy) * size_t(src.width) + size_t(sx)) * 4 + size_t(c)];
                    }
                dst.rgba[(size_t(y) * size_t(dst.width) + size_t(x)) * 4 + size_t(c)] =
                    uint8_t((sum + 2) / 4);
            }
    return dst;
}

}  // namespace

void uploadWithMipmaps(const Image& image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Image level = image;
    for (int i = 0;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        if (level.width == 1 && level.height == 1) break;
        level = halve(level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureCache::TextureCache(std::string assetDir) : assetDir_(std::move(assetDir)) {}

TextureCache::~TextureCache() {
    for (auto& [path, tex] : loaded_)
        if (tex.id) glDeleteTextures(1, &tex.id);
}

const Texture* TextureCache::get(const std::string& resourcePath) {
    if (resourcePath.empty()) return nullptr;
    if (auto it = loaded_.find(resourcePath); it != loaded_.end())
        return it->second.id ? &it->second : nullptr;
    Texture& tex = loaded_[resourcePath];
    std::string file = assetDir_ + "/" + resourcePath + ".png";
    auto image = readPng(file);
    if (!image) {
        if (warn) warn("cannot read picture " + file);
        return nullptr;
    }
    tex.width = image->width;
    tex.height = image->height;
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    uploadWithMipmaps(*image);
    return &tex;
}

}  // namespace hk::app
