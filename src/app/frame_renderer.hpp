#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/canvas_renderer.hpp"
#include "app/layer_split.hpp"
#include "app/png_io.hpp"
#include "app/still_depth.hpp"
#include "app/window.hpp"
#include "app/world_items.hpp"
#include "app/world_renderer.hpp"

namespace hk::app {

// Draws whole frames: the 3D table through the scene camera's viewport, then the on-screen
// layer over the 16:9 area. Still 3D items and the on-screen layer are kept in offscreen
// pictures and redrawn only when they change; of the frame itself only the part where items
// move is rebuilt, so an idle table with a spinning marker costs little more than one copy.
// The frame is put together in the window's back buffer directly; moving items are drawn into
// the still picture, what they cover kept aside until the next frame.
class FrameRenderer {
  public:
    FrameRenderer(TextureCache& textures, GlyphAtlas& glyphs);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Whole pixels: x, y, width, height, origin bottom-left.
    using PixelBox = std::array<int, 4>;

    // Draws into the window's back buffer; `overlay` is painted over the scene's own canvas.
    // When the back buffer still holds the last frame shown (`lastFrameKept`), only what
    // changed is copied into it. Returns the parts to show (not overlapping), each from the
    // back buffer or, with `showFromPicture` (the window can show parts of a picture), from
    // the still picture where nothing is drawn over it.
    std::vector<FramePart> render(Scene& scene, int width, int height, double now,
                                  const SceneObject* highlighted,
                                  const std::vector<CanvasCommand>& overlay, bool lastFrameKept,
                                  bool showFromPicture);
    // The last frame as drawn, rows from the top.
    Image lastFrame();

    struct Stats {
        long frames = 0, stillRedraws = 0, canvasRedraws = 0;
        long partialUpdates = 0;    // frames that worked out the changed 3D items alone
        long stillPartRedraws = 0;  // still redraws of a part of the picture
        long hiddenMoving = 0;      // moving items left out, hidden behind the still picture
        long canvasLayouts = 0;     // frames that laid the on-screen layer out again
    };
    const Stats& stats() const { return stats_; }

  private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
    };
    // A box of the still picture (window pixels) kept aside at `x` in `under_`.
    struct SavedBox {
        std::array<int, 4> window;
        int x = 0;
    };
    // A box of the on-screen layer (window pixels) kept at `x`, `y` in `uiKept_`.
    struct LayerBox {
        std::array<int, 4> window;
        int x = 0, y = 0;
    };
    void resize(int width, int height);
    void keepLayerCompact();
    std::optional<PixelRect> drawStill(const LayerSplit::Result& split, const SceneObject* camera,
                                       const CameraView* view);
    void drawCanvas(const std::vector<CanvasCommand>& commands);
    void leaveOutHidden(std::vector<const WorldItem*>& moving, const CameraView& view,
                        const Rect& viewport);
    void drawMoving(const LayerSplit::Result& split,
                    const std::optional<std::vector<PixelRect>>& bounds, const SceneObject& camera,
                    const CameraView& view);
    void keepUnder(const std::vector<std::array<int, 4>>& boxes);
    void putBackUnder();
    void copyBoxes(const Target& from, const Target& to, const std::vector<SavedBox>& boxes,
                   bool toUnder);
    void composeInto(GLuint fbo, const std::vector<PixelBox>& boxes);
    static std::vector<PixelBox> disjointBoxes(std::vector<PixelBox> boxes);
    std::array<int, 4> pixelBox(const PixelRect& r) const;
    // Window pixels covered by the items' boxes; nothing when one reaches behind the camera.
    std::optional<PixelRect> screenBounds(const std::vector<const WorldItem*>& items,
                                          const CameraView& view, const Rect& viewport) const;
    std::optional<std::vector<PixelRect>> itemBounds(const std::vector<const WorldItem*>& items,
                                                     const CameraView& view,
                                                     const Rect& viewport) const;
    static std::vector<PixelRect> mergeParts(std::vector<PixelRect> parts);
    // The same for the unit shapes placed by `models`.
    std::optional<PixelRect> screenBounds(const std::vector<Mat4>& models, const CameraView& view,
                                          const Rect& viewport) const;

    WorldRenderer world_;
    CanvasRenderer canvas_;
    GlyphAtlas& glyphs_;
    LayerSplit split_;
    WorldItems items_;  // the 3D items of the frame being drawn
    Target still_;
    // The depth of the still picture as last drawn.
    StillDepth stillDepth_;
    Target ui_;      // the on-screen layer as painted; none once only its boxes are kept
    Target uiKept_;  // the boxes the on-screen layer painted, `uiBoxes_`
    std::vector<LayerBox> uiBoxes_;  // one for each of the canvas renderer's painted boxes
    int uiKeptWidth_ = 0, uiKeptHeight_ = 0;
    double canvasPaintedAt_ = 0;
    // How long the on-screen layer stands unchanged before only its boxes are kept.
    static constexpr double kLayerSettles = 0.5;
    Target under_;  // what the moving items cover in the still picture, box by box
    int underWidth_ = 0, underHeight_ = 0;
    std::vector<SavedBox> saved_;
    int width_ = 0, height_ = 0;
    std::optional<CameraView> lastView_;
    Rect lastViewport_;
    std::vector<CanvasCommand> lastCanvas_;
    std::vector<CanvasCommand> lastOverlay_;
    std::optional<std::vector<PixelRect>> lastMoving_;  // where moving items were drawn last
    bool canvasValid_ = false;
    bool copyImage_ = false;  // pictures can be copied without drawing (GL_ARB_copy_image)
    Stats stats_;
};

}  // namespace hk::app
