#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/gl.hpp"
#include "app/picture_pack.hpp"
#include "app/png_io.hpp"

namespace hk::app {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool mipmapped = false;
    int firstLevel = 0;    // the picture's level uploaded as the texture's largest
    unsigned drawnIn = 0;  // the last scene that drew it (TextureCache::beginScene)
};

// Uploads a picture with its smaller levels into the bound texture, filtered for minifying.
void uploadWithMipmaps(const Image& image);

// How many of the largest levels of a picture of `width` x `height` a flat, unturned draw of
// it at `drawnWidth` x `drawnHeight` never samples, keeping one level below the finest it
// samples. The level a draw samples is worked out from its scale against the texture's size,
// and a texture that starts at a picture's level k has, when each level up to k is exactly half
// the one before, scales 2^k times smaller: it samples the same pictures.
int levelsNeverSampled(int width, int height, float drawnWidth, float drawnHeight);

// Pictures by resource path ("Pic/UI/12" is <asset dir>/Pic/UI/12.png), uploaded once. They
// come from the folder's picture pack when it has one (no decoding; equal pictures share one
// texture), else from the PNG files.
class TextureCache {
  public:
    explicit TextureCache(std::string assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr for an empty path or a picture that cannot be read (reported once). Pictures
    // drawn smaller than they are need their smaller levels (`minified`); one drawn at its own
    // size or larger does without, which saves their memory and upload. One drawn so much
    // smaller that its draws never sample its largest levels may leave out `skipLevels` of
    // them: its texture then starts at that level.
    const Texture* get(const std::string& resourcePath, bool minified = true, int skipLevels = 0);
    // The size of a picture without uploading it, when the pack knows it.
    std::optional<std::array<int, 2>> size(const std::string& resourcePath) const;
    // A picture the program makes (a label's text), by a key of its own, made and uploaded
    // with its smaller levels when first asked for.
    const Texture& made(const std::string& key, const std::function<Image()>& make);
    // A scene left behind keeps no pictures of its own in memory: those not drawn since
    // beginScene() are let go by releaseUndrawn() (called once the new scene is drawn) and
    // uploaded again when next drawn.
    void beginScene() { ++scene_; }
    void releaseUndrawn();
    // How many pictures are uploaded.
    size_t held() const { return byPackOffset_.size() + byPngPath_.size() + made_.size(); }
    std::function<void(const std::string&)> warn;

  private:
    Texture* fromPack(const PicturePack::Entry& entry, bool minified, int skipLevels);
    Texture* fromPng(const std::string& resourcePath);

    std::string assetDir_;
    std::optional<PicturePack> pack_;
    std::map<std::string, Texture*, std::less<>> byPath_;  // nullptr: cannot be read
    std::map<uint64_t, Texture> byPackOffset_;
    std::map<std::string, Texture, std::less<>> byPngPath_;
    std::map<std::string, Texture, std::less<>> made_;
    unsigned scene_ = 0;
};

}  // namespace hk::app
