#include "app/window_puts.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "app/gl.hpp"
#include "app/window.hpp"

namespace hk::app {

namespace {

// Parts of one frame up to this size go through shared memory (two spinning markers take
// about 50 KB); a part is read back in strips of at most as many pixels.
constexpr size_t kSharedBytes = 256 * 1024;
constexpr size_t kStripPixels = 32 * 1024;

bool attachRefused = false;

XImage wordsImage(int w, int h, int depth, char* data) {
    XImage image{};
    image.width = w;
    image.height = h;
    image.format = ZPixmap;
    image.data = data;
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = w * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0xff00;
    image.blue_mask = 0xff;
    XInitImage(&image);
    return image;
}

}  // namespace

struct WindowPuts::Shared {
    XShmSegmentInfo info{};
    int doneEvent = -1;
};

std::unique_ptr<WindowPuts> WindowPuts::open(void* display, unsigned long window) {
    Display* dpy = static_cast<Display*>(display);
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, window, &attrs) || !attrs.visual) return nullptr;
    const Visual& v = *attrs.visual;
    // The driver puts the same words into a window of either class.
    if ((v.c_class != TrueColor && v.c_class != DirectColor) ||
        (attrs.depth != 24 && attrs.depth != 32) || v.red_mask != 0xff0000 ||
        v.green_mask != 0xff00 || v.blue_mask != 0xff)
        return nullptr;
    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(dpy, &formats);
    bool words = false;
    for (int i = 0; i < formats; ++i)
        if (list[i].depth == attrs.depth) words = list[i].bits_per_pixel == 32;
    if (list) XFree(list);
    if (!words) return nullptr;
    std::unique_ptr<WindowPuts> puts(
        new WindowPuts(display, window, XCreateGC(dpy, window, 0, nullptr), attrs.depth));
    if (!puts->attachShared()) puts->shared_.reset();
    return puts;
}

WindowPuts::WindowPuts(void* display, unsigned long window, void* gc, int depth)
    : display_(display), window_(window), gc_(gc), depth_(depth) {}

WindowPuts::~WindowPuts() {
    Display* dpy = static_cast<Display*>(display_);
    if (shared_) {
        XShmDetach(dpy, &shared_->info);
        XSync(dpy, False);
        shmdt(shared_->info.shmaddr);
    }
    XFreeGC(dpy, static_cast<GC>(gc_));
}

bool WindowPuts::attachShared() {
    Display* dpy = static_cast<Display*>(display_);
    if (!XShmQueryExtension(dpy)) return false;
    shared_ = std::make_unique<Shared>();
    XShmSegmentInfo& info = shared_->info;
    info.shmid = shmget(IPC_PRIVATE, kSharedBytes, IPC_CREAT | 0600);
    if (info.shmid < 0) return false;
    void* at = shmat(info.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(info.shmid, IPC_RMID, nullptr);
        return false;
    }
    info.shmaddr = static_cast<char*>(at);
    info.readOnly = False;
    // A display on another machine refuses the segment: its error is caught here, not left to
    // the handler that ends the program.
    XSync(dpy, False);
    attachRefused = false;
    XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) {
        attachRefused = true;
        return 0;
    });
    Status attached = XShmAttach(dpy, &info);
    XSync(dpy, False);
    XSetErrorHandler(before);
    // The segment goes once both sides have let go of it.
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (!attached || attachRefused) {
        shmdt(info.shmaddr);
        return false;
    }
    shared_->doneEvent = XShmGetEventBase(dpy) + ShmCompletion;
    return true;
}

void WindowPuts::notice(const void* event) {
    if (shared_ && static_cast<const XEvent*>(event)->type == shared_->doneEvent)
        sharedBusy_ = false;
}

// The frame's rows go up from the bottom, the window's down from the top.
void WindowPuts::readTopDown(const FramePart& part, int y, int rows, uint32_t* to) {
    const int x = part.box[0], w = part.box[2];
    size_t width = size_t(w);
    rows_.resize(width * size_t(rows));
    // The window's own words: the driver copies them as they are.
    glReadPixels(x, y, w, rows, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows_.data());
    for (size_t r = 0; r < size_t(rows); ++r)
        std::memcpy(to + r * width, &rows_[(size_t(rows) - 1 - r) * width],
                    width * sizeof(uint32_t));
}

void WindowPuts::put(const std::vector<FramePart>& parts, int frameHeight) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!putShared(parts, frameHeight)) putStrips(parts, frameHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    XFlush(static_cast<Display*>(display_));
}

// All parts side by side in the segment, the last put asking for the event that says all are
// done (the server takes them in order).
bool WindowPuts::putShared(const std::vector<FramePart>& parts, int frameHeight) {
    size_t bytes = 0;
    for (const FramePart& p : parts)
        if (p.box[2] > 0 && p.box[3] > 0) bytes += size_t(p.box[2]) * size_t(p.box[3]) * 4;
    if (!shared_ || sharedBusy_ || bytes == 0 || bytes > kSharedBytes) return false;
    Display* dpy = static_cast<Display*>(display_);
    char* to = shared_->info.shmaddr;
    size_t left = bytes;
    for (const FramePart& part : parts) {
        auto [x, y, w, h] = part.box;
        if (w <= 0 || h <= 0) continue;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, part.picture);
        readTopDown(part, y, h, reinterpret_cast<uint32_t*>(to));
        size_t rowBytes = size_t(w) * 4;
        XImage image = wordsImage(w, h, depth_, to);
        image.obdata = reinterpret_cast<char*>(&shared_->info);
        left -= rowBytes * size_t(h);
        XShmPutImage(dpy, window_, static_cast<GC>(gc_), &image, 0, 0, x, frameHeight - y - h,
                     unsigned(w), unsigned(h), left == 0 ? True : False);
        to += rowBytes * size_t(h);
    }
    sharedBusy_ = true;
    return true;
}

void WindowPuts::putStrips(const std::vector<FramePart>& parts, int frameHeight) {
    Display* dpy = static_cast<Display*>(display_);
    for (const FramePart& part : parts) {
        auto [x, y, w, h] = part.box;
        if (w <= 0 || h <= 0) continue;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, part.picture);
        size_t row = size_t(w);
        int stripRows = int(std::max<size_t>(1, kStripPixels / row));
        for (int sy = y; sy < y + h; sy += stripRows) {
            int n = std::min(stripRows, y + h - sy);
            flipped_.resize(row * size_t(n));
            readTopDown(part, sy, n, flipped_.data());
            XImage image = wordsImage(w, n, depth_, reinterpret_cast<char*>(flipped_.data()));
            XPutImage(dpy, window_, static_cast<GC>(gc_), &image, 0, 0, x, frameHeight - sy - n,
                      unsigned(w), unsigned(n));
        }
    }
}

}  // namespace hk::app
