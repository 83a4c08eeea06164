#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/gl.hpp"

namespace hk::app {

// The depth of the still picture, as the farthest value in each square of kTile pixels, read
// back from the picture's depth buffer where it is first asked for after the picture changed.
// A moving item that lies behind the farthest still depth everywhere in its box draws no pixel
// (the depth test fails for all of it), such as a marker parked under the table: it is left
// out of the frame.
class StillDepth {
  public:
    static constexpr int kTile = 16;

    // The still picture was drawn again (or made at this size): nothing read is known now.
    void reset(int width, int height);
    // The farthest depth (0 nearest, 1 farthest) of the still picture inside `box` (window
    // pixels x, y, width, height, origin bottom-left), reading what is not known yet from
    // the depth of framebuffer `fbo`, which must hold the still picture alone.
    float farthest(GLuint fbo, const std::array<int, 4>& box);

  private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<float> tiles_;  // the farthest depth of each tile, row by row; < 0 not read
};

}  // namespace hk::app
