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
    unsigned drawnIn = 0;  // the last scene that drew it (TextureCache::beginScene)
};

// Uploads a picture with its smaller levels into the bound texture, filtered for minifying.
void uploadWithMipmaps(const Image& image);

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
    // size or larger does without, which saves their memory and upload.
    const Texture* get(const std::string& resourcePath, bool minified = true);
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
    Texture* fromPack(const PicturePack::Entry& entry, bool minified);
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
