#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/gl.hpp"
#include "app/png_io.hpp"

namespace hk::app {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// Uploads a picture with its smaller levels into the bound texture, filtered for minifying.
void uploadWithMipmaps(const Image& image);

// Pictures by resource path ("Pic/UI/12" is <asset dir>/Pic/UI/12.png), uploaded once.
class TextureCache {
  public:
    explicit TextureCache(std::string assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr for an empty path or a picture that cannot be read (reported once).
    const Texture* get(const std::string& resourcePath);
    std::function<void(const std::string&)> warn;

  private:
    std::string assetDir_;
    std::map<std::string, Texture, std::less<>> loaded_;
};

}  // namespace hk::app
