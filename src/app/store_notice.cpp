/*
 * Turns the outcome of opening or saving the progress file into a notice, and lays a notice out as
 * two canvas commands, a red panel and its text.
 */
#include "app/store_notice.hpp"

#include <algorithm>

#include "app/canvas_layout.hpp"

namespace hk::app {

std::string storeNoticeText(StoreOpening opening) {
    switch (opening) {
        case StoreOpening::saving:
            return "";
        case StoreOpening::movedAside:
            return "進度檔損壞咗，已經另外保存，由新進度開始。";
        case StoreOpening::busy:
            return "進度檔正俾其他程式用緊：今次唔會儲存進度。";
        case StoreOpening::secondCopy:
            return "遊戲已經喺另一個視窗開緊：呢度唔會儲存進度。";
        case StoreOpening::readOnly:
            return "進度檔寫唔到：今次唔會儲存進度。";
        case StoreOpening::notAFile:
            return "進度位置唔係一個檔案：今次唔會儲存進度。";
        case StoreOpening::noFolder:
            return "進度資料夾開唔到：今次唔會儲存進度。";
    }
    // A value that no case lists gives no notice.
    return "";
}

std::string saveFailedNoticeText() { return "進度暫時儲存唔到：遊戲照玩，稍後會再試。"; }

std::vector<CanvasCommand> noticeBanner(const std::string& text, int width, int height) {
    CanvasTransform canvas{letterbox(width, height)};
    CanvasCommand panel;
    panel.rect = canvas.toPixels({140, 650, 1000, 56});
    panel.r = 0.45f;
    panel.g = panel.b = 0.05f;
    panel.a = 0.9f;
    CanvasCommand line;
    line.kind = CanvasCommand::Kind::Text;
    // Already in window pixels, so it is not converted again.
    line.rect = panel.rect;
    line.text = text;
    // The text shrinks with the window, but not below 8 pixels: at scale 0.25 the product 6.5 is
    // cut to 6, and 8 is used.
    line.pixelSize = std::max(8, int(26 * canvas.scale()));
    return {panel, line};
}

}  // namespace hk::app
