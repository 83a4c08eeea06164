#pragma once

#include <cstddef>

namespace hk::app {

// The first frame of a table makes some 40 MB of fresh memory for the driver (textures, the
// offscreen pictures, its batches of draws), and the kernel spends about 2 us on each page of
// it the first time it is touched: some 20 ms. warmHeap() has a thread of its own touch that
// much of the heap while the window opens, the driver's memory then comes from pages already
// there. Until coolHeap() (after the first frame) every thread shares the one heap and big
// blocks come from it; afterwards big blocks are mapped and handed back again as they go.
void warmHeap(size_t bytes);
void coolHeap();
// Hands the heap's free pages back to the system: glibc keeps what is freed in the middle of
// the heap, such as a picture of the window's size let go after the first frame made it there.
void releaseFreeHeap();

}  // namespace hk::app
