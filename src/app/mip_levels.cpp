/*
 * Halves RGBA pictures for a mip chain and counts the chain's levels; both functions round a side
 * down but never below 1, so the count fits repeated calls of halfSize().
 */
#include "app/mip_levels.hpp"

#include <algorithm>

namespace hk::app {

Image halfSize(const Image& src) {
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
                        // The clamp matters when a side is one pixel long: that pixel is then read
                        // twice and the mean stays right.
                        int sx = std::min(src.width - 1, 2 * x + dx);
                        int sy = std::min(src.height - 1, 2 * y + dy);
                        sum +=
                            src.rgba[(size_t(sy) * size_t(src.width) + size_t(sx)) * 4 + size_t(c)];
                    }
                // Adding 2 rounds to the nearest value: a sum of 6 gives 2, not 1.
                dst.rgba[(size_t(y) * size_t(dst.width) + size_t(x)) * 4 + size_t(c)] =
                    uint8_t((sum + 2) / 4);
            }
    return dst;
}

// For 5 x 2 the chain is 5 x 2, 2 x 1, 1 x 1, so 3 levels.
int mipLevelCount(int width, int height) {
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++levels;
    }
    return levels;
}

}  // namespace hk::app
