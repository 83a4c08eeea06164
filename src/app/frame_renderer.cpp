#include "app/frame_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "app/heap_warmup.hpp"

namespace hk::app {

namespace {

void destroyTarget(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
}

void createTarget(GLuint& fbo, GLuint& color, GLuint& depth, int w, int h, bool withDepth) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // Unsized, so that the driver may keep the pixels as a window's words (blue, green, red,
    // alpha in memory): a part of the frame shown from a picture is read back as it is.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the OpenGL driver cannot render into an offscreen picture");
}

using PixelBox = FrameRenderer::PixelBox;

bool overlap(const PixelBox& a, const PixelBox& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// The camera's background over its viewport, within `clip`; the scissor test is left on, set
// to `clip`.
void clearViewport(const PixelRect& vp, const Vec3& background, const PixelBox& clip) {
    int x0 = std::max(GLint(vp.x), clip[0]), y0 = std::max(GLint(vp.y), clip[1]);
    int x1 = std::min(GLint(vp.x) + GLsizei(vp.w + 0.5f), clip[0] + clip[2]);
    int y1 = std::min(GLint(vp.y) + GLsizei(vp.h + 0.5f), clip[1] + clip[3]);
    glEnable(GL_SCISSOR_TEST);
    if (x1 > x0 && y1 > y0) {
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClearColor(background.x, background.y, background.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glScissor(clip[0], clip[1], clip[2], clip[3]);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void setViewport(const PixelRect& vp) {
    glViewport(GLint(vp.x), GLint(vp.y), GLsizei(vp.w + 0.5f), GLsizei(vp.h + 0.5f));
}

// The nearest window depth (0 to 1) of the unit box placed by `model`; nothing when a corner
// lies behind the camera. No point inside the box is nearer than its nearest corner.
std::optional<float> nearestDepth(const Mat4& model, const CameraView& view) {
    const Mat4 toCamera = view.view * model;
    const auto& p = view.projection.m;
    float nearest = 1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 v = toCamera.transformPoint(
            {corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
        float w = p[3] * v.x + p[7] * v.y + p[11] * v.z + p[15];
        if (v.z <= 0 || w <= 0) return std::nullopt;
        float z = (p[2] * v.x + p[6] * v.y + p[10] * v.z + p[14]) / w;
        nearest = std::min(nearest, z * 0.5f + 0.5f);
    }
    return nearest;
}

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))),
                        name) == 0)
            return true;
    return false;
}

}  // namespace

FrameRenderer::FrameRenderer(TextureCache& textures, GlyphAtlas& glyphs)
    : world_(textures, glyphs),
      canvas_(textures, glyphs),
      glyphs_(glyphs),
      copyImage_(hasExtension("GL_ARB_copy_image")) {}

FrameRenderer::~FrameRenderer() {
    for (Target* t : {&still_, &ui_, &uiKept_, &under_}) destroyTarget(t->fbo, t->color, t->depth);
}

void FrameRenderer::resize(int width, int height) {
    for (Target* t : {&still_, &ui_, &uiKept_, &under_}) destroyTarget(t->fbo, t->color, t->depth);
    createTarget(still_.fbo, still_.color, still_.depth, width, height, true);
    width_ = width;
    height_ = height;
    underWidth_ = underHeight_ = 0;
    saved_.clear();
    stillDepth_.reset(width, height);
    uiBoxes_.clear();
    split_.invalidate();
    canvasValid_ = false;
}

// Copies whole boxes of colour and depth between two targets, pixel for pixel.
void FrameRenderer::copyBoxes(const Target& from, const Target& to,
                              const std::vector<SavedBox>& boxes, bool toUnder) {
    if (!copyImage_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
    }
    for (const SavedBox& b : boxes) {
        auto [x0, y0, w, h] = b.window;
        int fx = toUnder ? x0 : b.x, fy = toUnder ? y0 : 0;
        int tx = toUnder ? b.x : x0, ty = toUnder ? 0 : y0;
        if (copyImage_) {
            glCopyImageSubData(from.color, GL_TEXTURE_2D, 0, fx, fy, 0, to.color, GL_TEXTURE_2D, 0,
                               tx, ty, 0, w, h, 1);
            glCopyImageSubData(from.depth, GL_RENDERBUFFER, 0, fx, fy, 0, to.depth, GL_RENDERBUFFER,
                               0, tx, ty, 0, w, h, 1);
        } else {
            glBlitFramebuffer(fx, fy, fx + w, fy + h, tx, ty, tx + w, ty + h,
                              GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
    }
}

// Moving items are drawn into the still picture itself; what they cover is kept aside first,
// side by side in a picture just large enough, and put back before the next frame. A second
// picture of the window's size for the frame would hold some 7 MB for a spinning marker.
void FrameRenderer::keepUnder(const std::vector<std::array<int, 4>>& boxes) {
    saved_.clear();
    int width = 0, height = 0;
    for (const auto& box : boxes) {
        if (box[2] <= 0 || box[3] <= 0) continue;
        saved_.push_back({box, width});
        width += box[2];
        height = std::max(height, box[3]);
    }
    // Many boxes side by side would make a picture wider than the window: the box around
    // them all is kept instead.
    if (width > width_) {
        int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
        for (const SavedBox& b : saved_) {
            x0 = std::min(x0, b.window[0]);
            y0 = std::min(y0, b.window[1]);
            x1 = std::max(x1, b.window[0] + b.window[2]);
            y1 = std::max(y1, b.window[1] + b.window[3]);
        }
        saved_ = {{{x0, y0, x1 - x0, y1 - y0}, 0}};
        width = x1 - x0;
        height = y1 - y0;
    }
    if (saved_.empty()) return;
    // Made again only when too small, or when far too large for what it holds by now.
    auto area = [](long w, long h) { return w * h; };
    constexpr int kStep = 64;
    bool tooSmall = width > underWidth_ || height > underHeight_;
    bool tooLarge = area(underWidth_, underHeight_) > 4 * area(width, height) + kStep * kStep * 16;
    if (tooSmall || tooLarge) {
        destroyTarget(under_.fbo, under_.color, under_.depth);
        underWidth_ = std::min(width_, (width + kStep - 1) / kStep * kStep);
        underHeight_ = std::min(height_, (height + kStep - 1) / kStep * kStep);
        createTarget(under_.fbo, under_.color, under_.depth, underWidth_, underHeight_, true);
    }
    copyBoxes(still_, under_, saved_, true);
}

void FrameRenderer::putBackUnder() {
    if (saved_.empty()) return;
    copyBoxes(under_, still_, saved_, false);
    saved_.clear();
}

std::vector<FramePart> FrameRenderer::render(Scene& scene, int width, int height, double now,
                                             const SceneObject* highlighted,
                                             const std::vector<CanvasCommand>& overlay,
                                             bool lastFrameKept, bool showFromPicture) {
    if (width != width_ || height != height_) {
        resize(width, height);
        lastFrameKept = false;
    }
    ++stats_.frames;
    // The still picture holds last frame's moving items until what they covered is back.
    putBackUnder();

    const SceneObject* camera = scene.mainCamera();
    std::optional<CameraView> view;
    if (camera) {
        Rect vpRect = camera->camera->viewport;
        PixelRect vp = viewportPixels(vpRect, width, height);
        view = cameraView(*camera, vp.h > 0 ? vp.w / vp.h : 1);
        if (!lastView_ || !(lastView_->view == view->view) ||
            !(lastView_->projection == view->projection) || !(lastViewport_ == vpRect))
            split_.invalidate();
        lastViewport_ = vpRect;
    }
    lastView_ = view;

    SceneChanges changes = scene.takeChanges();
    LayerSplit::Result split;
    bool walked = true;
    if (camera) {
        const WorldItems::Update& update = items_.update(scene, changes, highlighted);
        walked = update.walked;
        if (!update.walked) ++stats_.partialUpdates;
        split = update.walked ? split_.update(items_.items(), now)
                              : split_.update(items_.items(), update.changed, now);
    } else {
        items_.clear();
        split = split_.update(items_.items(), now);
    }
    // Mesa's software renderer hands a picture's draws to its threads as one batch when the
    // target changes, and frees a finished batch's memory only when it takes that batch up
    // again for new draws, the first free one in its list. A full redraw of the table
    // (about 25 MB of it) could stay held for good by a batch that later frames never reach;
    // with each layer finished before the next target, one batch serves every frame.
    std::optional<PixelRect> stillPart;
    if (split.stillChanged) {
        stillPart = drawStill(split, camera, view ? &*view : nullptr);
        glFinish();
    }

    // The on-screen layer (a few hundred objects) is laid out again only when it may have
    // changed: when more changed in the scene than a few named 3D objects (a spinning marker),
    // when one of those named is on the layer, or when the overlay changed.
    bool layOut = !canvasValid_ || walked || overlay != lastOverlay_ ||
                  std::any_of(changes.objects.begin(), changes.objects.begin() + changes.count,
                              [](const SceneObject* o) { return o->onScreen; });
    bool canvasChanged = false;
    if (layOut) {
        ++stats_.canvasLayouts;
        CanvasTransform canvas{letterbox(width, height)};
        std::vector<CanvasCommand> commands =
            canvasCommands(layoutCanvas(scene, canvas), canvas.scale());
        commands.insert(commands.end(), overlay.begin(), overlay.end());
        lastOverlay_ = overlay;
        canvasChanged = !canvasValid_ || commands != lastCanvas_;
        if (canvasChanged) {
            drawCanvas(commands);
            glFinish();
            canvasPaintedAt_ = now;
        }
    }
    if (!canvasChanged && ui_.fbo && now - canvasPaintedAt_ >= kLayerSettles) keepLayerCompact();

    // Only the parts of the frame that can differ from the last one are rebuilt: where each
    // moving item is now and was before (two markers far apart are two small parts, not the
    // box around both), and where the still picture changed. Anything else that changed
    // rebuilds all of it.
    std::optional<std::vector<PixelRect>> moving = std::vector<PixelRect>{};
    if (camera) {
        leaveOutHidden(split.moving, *view, camera->camera->viewport);
        moving = itemBounds(split.moving, *view, camera->camera->viewport);
    }
    const PixelRect whole{0, 0, float(width), float(height)};
    std::vector<PixelRect> regions{whole};
    if ((!split.stillChanged || stillPart) && !canvasChanged && moving && lastMoving_) {
        regions = *moving;
        regions.insert(regions.end(), lastMoving_->begin(), lastMoving_->end());
        if (stillPart) regions.push_back(*stillPart);
        regions = mergeParts(regions);
    }
    lastMoving_ = moving;

    if (camera && view && !split.moving.empty()) drawMoving(split, moving, *camera, *view);

    // A back buffer that still holds the last frame needs only what changed since then. The
    // frame is the still picture (with the moving items in it now) under the on-screen
    // layer, put together in the back buffer itself, all parts in one copy. A part the layer
    // leaves bare is the still picture as it is: a window that shows parts of a picture
    // shows it from there, and the back buffer lags behind there until a whole frame.
    std::vector<PixelBox> boxes{pixelBox(whole)};
    if (lastFrameKept) {
        boxes.clear();
        for (const PixelRect& region : regions) boxes.push_back(pixelBox(region));
        boxes = disjointBoxes(std::move(boxes));
    }
    std::vector<FramePart> shown;
    std::vector<PixelBox> composed;
    for (const PixelBox& box : boxes) {
        bool bare = std::none_of(canvas_.painted().begin(), canvas_.painted().end(),
                                 [&](const PixelRect& p) { return overlap(pixelBox(p), box); });
        bool fromPicture = showFromPicture && lastFrameKept && bare;
        shown.push_back({box, fromPicture ? still_.fbo : 0});
        if (!fromPicture) composed.push_back(box);
    }
    composeInto(0, composed);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return shown;
}

// The moving items over the still picture, their depth tested against its depth; what they
// cover is kept aside first (all of it when one has no place on screen).
void FrameRenderer::drawMoving(const LayerSplit::Result& split,
                               const std::optional<std::vector<PixelRect>>& bounds,
                               const SceneObject& camera, const CameraView& view) {
    std::vector<std::array<int, 4>> boxes;
    if (bounds)
        for (const PixelRect& r : *bounds) boxes.push_back(pixelBox(r));
    else
        boxes.push_back({0, 0, width_, height_});
    keepUnder(boxes);
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glDisable(GL_SCISSOR_TEST);
    setViewport(viewportPixels(camera.camera->viewport, width_, height_));
    world_.draw(split.moving, view);
}

// A moving item that lies behind the still picture everywhere in its box (a marker parked under
// the table) would draw no pixel: it is left out, with its box. The still picture holds no
// moving item now. A label is drawn pulled nearer (a polygon offset): an item with one stays.
void FrameRenderer::leaveOutHidden(std::vector<const WorldItem*>& moving, const CameraView& view,
                                   const Rect& viewport) {
    // Well above the rounding of the depths worked out here and by the driver, well below
    // the depth between a tile and the table under it.
    constexpr float kDepthMargin = 1e-5f;
    // A larger item is seldom hidden, and reading the depth under it would cost more.
    constexpr int kLargestTested = 256 * 256;
    std::erase_if(moving, [&](const WorldItem* item) {
        if (!item->label.empty()) return false;
        std::optional<float> nearest = nearestDepth(item->model, view);
        std::optional<PixelRect> at = screenBounds(std::vector<Mat4>{item->model}, view, viewport);
        if (!nearest || !at) return false;
        PixelBox box = pixelBox(*at);
        if (box[2] * box[3] > kLargestTested) return false;
        bool hidden = *nearest > stillDepth_.farthest(still_.fbo, box) + kDepthMargin;
        if (hidden) ++stats_.hiddenMoving;
        return hidden;
    });
}

// Each item's place on screen; nothing when one reaches behind the camera.
std::optional<std::vector<PixelRect>> FrameRenderer::itemBounds(
    const std::vector<const WorldItem*>& items, const CameraView& view,
    const Rect& viewport) const {
    std::vector<PixelRect> bounds;
    for (const WorldItem* item : items) {
        std::optional<PixelRect> at = screenBounds({item->model}, view, viewport);
        if (!at) return std::nullopt;
        bounds.push_back(*at);
    }
    return bounds;
}

// Parts that overlap, or lie so near that the box around two is little more than both, are
// drawn as one.
std::vector<PixelRect> FrameRenderer::mergeParts(std::vector<PixelRect> parts) {
    auto area = [](const PixelRect& r) { return std::max(r.w, 0.0f) * std::max(r.h, 0.0f); };
    std::erase_if(parts, [&](const PixelRect& r) { return area(r) <= 0; });
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i)
            for (size_t j = i + 1; j < parts.size() && !merged; ++j) {
                PixelRect both = unite(parts[i], parts[j]);
                if (area(both) <= 1.5f * (area(parts[i]) + area(parts[j]))) {
                    parts[i] = both;
                    parts.erase(parts.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
            }
    }
    return parts;
}

// Whole pixels covering the rectangle with a pixel to spare on each side, inside the window.
std::array<int, 4> FrameRenderer::pixelBox(const PixelRect& r) const {
    GLint x0 = std::max(0, GLint(std::floor(r.x)) - 1);
    GLint y0 = std::max(0, GLint(std::floor(r.y)) - 1);
    GLint x1 = std::min(width_, GLint(std::ceil(r.x + r.w)) + 1);
    GLint y1 = std::min(height_, GLint(std::ceil(r.y + r.h)) + 1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Boxes that overlap become the box around them, so that each pixel is put together and
// shown once; empty ones go.
std::vector<FrameRenderer::PixelBox> FrameRenderer::disjointBoxes(std::vector<PixelBox> boxes) {
    std::erase_if(boxes, [](const PixelBox& b) { return b[2] <= 0 || b[3] <= 0; });
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (overlap(boxes[i], boxes[j])) {
                    int x0 = std::min(boxes[i][0], boxes[j][0]);
                    int y0 = std::min(boxes[i][1], boxes[j][1]);
                    int x1 = std::max(boxes[i][0] + boxes[i][2], boxes[j][0] + boxes[j][2]);
                    int y1 = std::max(boxes[i][1] + boxes[i][3], boxes[j][1] + boxes[j][3]);
                    boxes[i] = {x0, y0, x1 - x0, y1 - y0};
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    return boxes;
}

// The frame inside `boxes` (not overlapping), drawn into `fbo`: the still picture (with the
// moving items in it), the on-screen layer over it.
void FrameRenderer::composeInto(GLuint fbo, const std::vector<PixelBox>& boxes) {
    if (boxes.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width_, height_);
    canvas_.copy(still_.color, width_, height_, boxes);
    glEnable(GL_SCISSOR_TEST);
    // The on-screen layer is clear outside what it painted, which would leave the pixels there
    // as they are: only the rest costs a draw.
    const std::vector<PixelRect>& painted = canvas_.painted();
    for (const auto& [x0, y0, w, h] : boxes)
        for (size_t i = 0; i < painted.size(); ++i) {
            auto [ux, uy, uw, uh] = pixelBox(painted[i]);
            GLint cx0 = std::max(x0, ux), cy0 = std::max(y0, uy);
            GLint cx1 = std::min(x0 + w, ux + uw), cy1 = std::min(y0 + h, uy + uh);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
            if (ui_.fbo) {
                canvas_.composite(ui_.color, width_, height_);
            } else {
                const LayerBox& kept = uiBoxes_[i];
                canvas_.compositePart(uiKept_.color, uiKeptWidth_, uiKeptHeight_, kept.window,
                                      kept.x, kept.y, width_, height_);
            }
        }
    glDisable(GL_SCISSOR_TEST);
}

std::optional<PixelRect> FrameRenderer::screenBounds(const std::vector<const WorldItem*>& items,
                                                     const CameraView& view,
                                                     const Rect& viewport) const {
    std::vector<Mat4> models;
    models.reserve(items.size());
    for (const WorldItem* item : items) models.push_back(item->model);
    return screenBounds(models, view, viewport);
}

std::optional<PixelRect> FrameRenderer::screenBounds(const std::vector<Mat4>& models,
                                                     const CameraView& view,
                                                     const Rect& viewport) const {
    PixelRect vp = viewportPixels(viewport, width_, height_);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Mat4& model : models)
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                       corner & 4 ? 0.5f : -0.5f};
            // A corner behind the camera has no place on screen: the caller redraws it all.
            auto p = projectToPixel(view, vp, model.transformPoint(local));
            if (!p) return std::nullopt;
            x0 = std::min(x0, (*p)[0]);
            y0 = std::min(y0, (*p)[1]);
            x1 = std::max(x1, (*p)[0]);
            y1 = std::max(y1, (*p)[1]);
        }
    if (x1 < x0) return PixelRect{};
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// Redraws the still picture where it changed: where items left or joined it, when that is a
// small part of the window, else all of it (returns nothing then). A part is cleared and gets
// the still items that reach into it, in their order, which draws the same pixels there as a
// whole redraw: the items that do not reach into it draw none there.
std::optional<PixelRect> FrameRenderer::drawStill(const LayerSplit::Result& split,
                                                  const SceneObject* camera,
                                                  const CameraView* view) {
    ++stats_.stillRedraws;
    stillDepth_.reset(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glViewport(0, 0, width_, height_);
    std::optional<PixelRect> part;
    if (camera && view && !split.stillChangedEverywhere)
        part = screenBounds(split.stillChangedAt, *view, camera->camera->viewport);
    const PixelBox whole{0, 0, width_, height_};
    PixelBox clip = part ? pixelBox(*part) : whole;
    constexpr float kLargestPart = 0.4f;  // of the window's area
    if (float(clip[2]) * float(clip[3]) > kLargestPart * float(width_) * float(height_)) {
        part.reset();
        clip = whole;
    }
    if (part) ++stats_.stillPartRedraws;
    if (clip[2] <= 0 || clip[3] <= 0) return part;
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip[0], clip[1], clip[2], clip[3]);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera && view) {
        PixelRect vp = viewportPixels(camera->camera->viewport, width_, height_);
        clearViewport(vp, camera->camera->background, clip);
        setViewport(vp);
        if (!part) {
            world_.draw(split.still, *view);
        } else {
            std::vector<const WorldItem*> reaching;
            for (const WorldItem* item : split.still) {
                std::optional<PixelRect> at =
                    screenBounds({item->model}, *view, camera->camera->viewport);
                if (!at || overlap(pixelBox(*at), clip)) reaching.push_back(item);
            }
            world_.draw(reaching, *view);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    return part ? std::optional<PixelRect>(
                      PixelRect{float(clip[0]), float(clip[1]), float(clip[2]), float(clip[3])})
                : std::nullopt;
}

void FrameRenderer::drawCanvas(const std::vector<CanvasCommand>& commands) {
    ++stats_.canvasRedraws;
    if (!ui_.fbo) createTarget(ui_.fbo, ui_.color, ui_.depth, width_, height_, false);
    destroyTarget(uiKept_.fbo, uiKept_.color, uiKept_.depth);
    uiBoxes_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, ui_.fbo);
    glViewport(0, 0, width_, height_);
    // A full glyph atlas starts over mid-paint; the text painted before then is repainted.
    for (int attempt = 0; attempt < 2; ++attempt) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        canvas_.paint(commands, width_, height_);
        if (!glyphs_.takeReset()) break;
    }
    lastCanvas_ = commands;
    canvasValid_ = true;
}

// The on-screen layer is clear outside the few boxes it painted. Once it has stood still for a
// moment those boxes alone are kept, row by row in a picture just large enough, and the layer
// of the window's size (about 3.7 MB at 1280 x 720) is let go until the next paint.
void FrameRenderer::keepLayerCompact() {
    if (!copyImage_) return;
    std::vector<LayerBox> boxes;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (const PixelRect& painted : canvas_.painted()) {
        PixelBox box = pixelBox(painted);
        if (x > 0 && x + box[2] > width_) {
            y += rowHeight;
            x = rowHeight = 0;
        }
        boxes.push_back({box, x, y});
        x += box[2];
        rowHeight = std::max(rowHeight, box[3]);
        width = std::max(width, x);
    }
    int height = y + rowHeight;
    // A layer painted over most of the window is kept as it is.
    if (long(width) * height > long(width_) * height_ / 2) return;
    if (width > 0 && height > 0) {
        createTarget(uiKept_.fbo, uiKept_.color, uiKept_.depth, width, height, false);
        for (const LayerBox& b : boxes)
            if (b.window[2] > 0 && b.window[3] > 0)
                glCopyImageSubData(ui_.color, GL_TEXTURE_2D, 0, b.window[0], b.window[1], 0,
                                   uiKept_.color, GL_TEXTURE_2D, 0, b.x, b.y, 0, b.window[2],
                                   b.window[3], 1);
    }
    uiBoxes_ = std::move(boxes);
    uiKeptWidth_ = width;
    uiKeptHeight_ = height;
    destroyTarget(ui_.fbo, ui_.color, ui_.depth);
    // The layer's memory came from the middle of the heap, which keeps it unless told.
    releaseFreeHeap();
}

Image FrameRenderer::lastFrame() {
    // The frame was put together in the back buffer: the same is done here in a picture made
    // for the purpose.
    Target frame;
    if (width_ > 0 && height_ > 0) {
        createTarget(frame.fbo, frame.color, frame.depth, width_, height_, false);
        composeInto(frame.fbo, {{0, 0, width_, height_}});
    }
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(size_t(width_) * size_t(height_) * 4);
    std::vector<uint8_t> rows(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    destroyTarget(frame.fbo, frame.color, frame.depth);
    size_t stride = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&image.rgba[size_t(y) * stride], &rows[size_t(height_ - 1 - y) * stride],
                    stride);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace hk::app
