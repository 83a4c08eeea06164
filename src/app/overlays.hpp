#pragma once

#include <string>
#include <vector>

#include "app/canvas_renderer.hpp"
#include "app/help_keys.hpp"

namespace hk::app {

// What the window paints over the scene's own canvas, in window pixels of a window of the
// given size.

// The help overlay: the scene veiled, a dark panel over it with the keys of the scene in two
// columns.
std::vector<CanvasCommand> helpOverlay(const std::vector<HelpLine>& lines, int width, int height);
// The question before quitting, asked when Esc finds nothing to close.
std::vector<CanvasCommand> quitQuestion(int width, int height);
// A gold frame round the focused button (its rectangle in canvas units).
std::vector<CanvasCommand> focusFrame(const Rect& button, int width, int height);

}  // namespace hk::app
