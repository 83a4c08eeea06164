/*
 * Keeps a coarse grid of the still picture's farthest depths, so that a box is compared with a few
 * tiles instead of its pixels. A reset marks each tile unread with -1; a query clips its box,
 * reads back the tiles it touches if one of them is unread, and takes the largest value. Until the
 * first reset the size is zero and each query answers 1.
 */
#include "app/still_depth.hpp"

#include <algorithm>

namespace hk::app {

void StillDepth::reset(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounded up so that a partial tile at the edge counts: 100 pixels make 7 columns, the last 4
    // wide.
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    tiles_.assign(size_t(columns_) * size_t(rows_), -1.0f);
}

float StillDepth::farthest(GLuint fbo, const std::array<int, 4>& box) {
    auto [x, y, w, h] = box;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    // No part of the box is in the picture: 1 is the depth that nothing lies behind.
    if (x1 <= x0 || y1 <= y0) return 1;
    // x1 and y1 are exclusive, hence the - 1: x from 10 to 32 touches columns 0 and 1, not 2.
    int c0 = x0 / kTile, c1 = (x1 - 1) / kTile, r0 = y0 / kTile, r1 = (y1 - 1) / kTile;
    auto tile = [&](int c, int r) -> float& {
        return tiles_[size_t(r) * size_t(columns_) + size_t(c)];
    };
    bool known = true;
    for (int r = r0; r <= r1 && known; ++r)
        for (int c = c0; c <= c1 && known; ++c) known = tile(c, r) >= 0;
    if (!known) {
        // The whole tiles around the box, in one read.
        int px = c0 * kTile, py = r0 * kTile;
        int pw = std::min((c1 + 1) * kTile, width_) - px;
        int ph = std::min((r1 + 1) * kTile, height_) - py;
        // Depth in the upper 24 bits, stencil in the lower 8; let go of once read.
        std::vector<uint32_t> read(size_t(pw) * size_t(ph));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Depth and stencil together, as the picture keeps them: no conversion to make.
        glReadPixels(px, py, pw, ph, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, read.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                uint32_t far = 0;
                int ty1 = std::min((r + 1) * kTile, height_) - py;
                int tx1 = std::min((c + 1) * kTile, width_) - px;
                for (int ty = r * kTile - py; ty < ty1; ++ty)
                    for (int tx = c * kTile - px; tx < tx1; ++tx)
                        far = std::max(far, read[size_t(ty) * size_t(pw) + size_t(tx)] >> 8);
                tile(c, r) = float(far) / float((1 << 24) - 1);
            }
    }
    float far = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) far = std::max(far, tile(c, r));
    return far;
}

}  // namespace hk::app
