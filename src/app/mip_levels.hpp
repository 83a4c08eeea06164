#pragma once

#include "app/png_io.hpp"

namespace hk::app {

// The next smaller level of a picture for minified drawing: half the size (at least 1), each
// pixel the rounded mean of four; an odd last row or column is left out.
Image halfSize(const Image& src);

// How many levels a full chain of halvings has, down to 1 x 1, the picture itself included.
int mipLevelCount(int width, int height);

}  // namespace hk::app
