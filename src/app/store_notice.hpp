#pragma once

#include <string>
#include <vector>

#include "app/canvas_renderer.hpp"
#include "platform/store.hpp"

namespace hk::app {

// What the window tells the player about an opened store; empty when all is well.
std::string storeNoticeText(StoreOpening opening);
// What it tells him the first time a save fails.
std::string saveFailedNoticeText();

// A banner across the top of the canvas holding one notice.
std::vector<CanvasCommand> noticeBanner(const std::string& text, int width, int height);

}  // namespace hk::app
