#include "app/window.hpp"

// GLX's headers take OpenGL's first: with the entry points that app/gl.hpp declares.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "app/gl.hpp"
#include "app/window_puts.hpp"

namespace hk::app {

namespace {

// A partial copy that the display refused (the driver's buffer had another size than the
// window by the time it arrived) costs that frame's picture, not the program: the next frame
// is shown whole. Every other X error goes to the handler that was there before.
constexpr int kShmPutImage = 3;  // X_ShmPutImage of the MIT-SHM extension
std::atomic<bool> presentationRefused{false};
int shmOpcode = -1;
XErrorHandler previousErrorHandler = nullptr;

// Only these go when the window cannot open.
constexpr Uint32 kWindowSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

int onXError(Display* display, XErrorEvent* error) {
    bool putImage =
        error->request_code == X_PutImage ||
        (shmOpcode > 0 && error->request_code == shmOpcode && error->minor_code == kShmPutImage);
    if (putImage && (error->error_code == BadValue || error->error_code == BadMatch)) {
        presentationRefused = true;
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

void watchRefusedCopies(Display* display) {
    int event = 0, errorBase = 0;
    if (!XQueryExtension(display, "MIT-SHM", &shmOpcode, &event, &errorBase)) shmOpcode = -1;
    XErrorHandler before = XSetErrorHandler(onXError);
    if (before != onXError) previousErrorHandler = before;
}

}  // namespace

Window::Window(const std::string& title, int width, int height, bool fullscreen) {
    // Without a display SDL would pick an invisible window; say so instead. A driver named in
    // SDL_VIDEODRIVER (such as "offscreen") is taken as asked.
    // A variable set empty names nothing.
    auto named = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        return value && *value;
    };
    bool driverAsked = named("SDL_VIDEODRIVER");
    if (!driverAsked && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        throw WindowError(
            "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    // Mesa's software renderer starts a thread per processor and wakes them all, and waits
    // for them, for every batch of draws. Most frames here redraw a small spot (the spinning
    // marker): without threads it draws them where they are asked for, at some 35 % less CPU
    // for an idle table, while a whole redraw (a tile settling, the camera moving) takes about
    // 75 ms instead of 42. A value set by the user is kept.
    SDL_setenv("LP_NUM_THREADS", "0", 0);
    // The game reads keys, never composed text, yet the input method that SDL opens would parse
    // the locale's compose table (some 500 KB for UTF-8 locales, about 10 ms) at every start. A
    // table the user named is kept.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_Init(kWindowSubsystems) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(kWindowSubsystems);
        throw WindowError("cannot open a window: no display could be reached");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(kWindowSubsystems);
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kWindowSubsystems);
        throw WindowError("OpenGL 3.3 is not available: " + why);
    }
    // Frames are paced by the game's own sleep, not by the display's refresh.
    SDL_GL_SetSwapInterval(0);

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        x11Display_ = info.info.x11.display;
        x11Window_ = info.info.x11.window;
        // The server's size is asked once; after that each change of it comes as an event
        // of the window's structure, which SDL hands on when asked to.
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (XGetGeometry(static_cast<Display*>(x11Display_), x11Window_, &root, &x, &y, &w, &h,
                         &border, &depth)) {
            serverWidth_ = int(w);
            serverHeight_ = int(h);
        }
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_AddEventWatch(&Window::watchEvent, this);
    }
    // A software renderer pays for every pixel it copies: on X11 it can show just the part of a
    // frame that changed.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software =
        renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    if (software && x11Display_)
        if (Display* dpy = glXGetCurrentDisplay()) {
            const char* ext = glXQueryExtensionsString(dpy, DefaultScreen(dpy));
            if (ext && std::strstr(ext, "GLX_MESA_copy_sub_buffer")) {
                copySubBuffer_ =
                    reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
                        glXGetProcAddress(
                            reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
                if (copySubBuffer_) watchRefusedCopies(dpy);
            }
            // Parts put by the game itself need no wait for the server.
            if (copySubBuffer_) puts_ = WindowPuts::open(x11Display_, x11Window_);
        }
}

Window::~Window() {
    puts_.reset();
    if (x11Display_) SDL_DelEventWatch(&Window::watchEvent, this);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

int Window::watchEvent(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (window->puts_) window->puts_->notice(&x);
    if (x.type == ConfigureNotify && x.xconfigure.window == window->x11Window_ &&
        x.xconfigure.width > 0 && x.xconfigure.height > 0) {
        window->serverWidth_ = x.xconfigure.width;
        window->serverHeight_ = x.xconfigure.height;
    }
    return 0;
}

void Window::drawableSize(int& width, int& height) const {
    if (serverWidth_ > 0) {
        width = serverWidth_;
        height = serverHeight_;
        return;
    }
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

float Window::pixelsPerPoint() const {
    // SDL on X11 measures the window in pixels.
    if (x11Display_) return 1;
    int points = 0, h = 0, pixels = 0;
    SDL_GetWindowSize(window_, &points, &h);
    SDL_GL_GetDrawableSize(window_, &pixels, &h);
    return points > 0 && pixels > 0 ? float(pixels) / float(points) : 1;
}

bool Window::beginFrame(int width, int height) {
    frameWidth_ = width;
    frameHeight_ = height;
    bool refused = presentationRefused.exchange(false);
    if (refused && puts_) puts_->putRefused();
    bool resized = width != shownWidth_ || height != shownHeight_;
    frameKept_ = copySubBuffer_ && !shownLost_ && !refused && !resized;
    // The driver's buffer still has the old size: a swap makes it take the window's size before
    // this frame is drawn into it (what it shows meanwhile is replaced by this frame at once).
    if (copySubBuffer_ && resized && shownWidth_ > 0) SDL_GL_SwapWindow(window_);
    return frameKept_;
}

void Window::present(const std::vector<FramePart>& parts) {
    int x0 = frameWidth_, y0 = frameHeight_, x1 = 0, y1 = 0;
    bool wholeBackBuffer = false;
    for (const FramePart& part : parts) {
        auto [x, y, w, h] = part.box;
        if (w <= 0 || h <= 0) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + w);
        y1 = std::max(y1, y + h);
        wholeBackBuffer = wholeBackBuffer || (part.picture == 0 && x <= 0 && y <= 0 &&
                                              w >= frameWidth_ && h >= frameHeight_);
    }
    bool whole = x0 <= 0 && y0 <= 0 && x1 >= frameWidth_ && y1 >= frameHeight_;
    // Parts put by the program may leave the back buffer behind elsewhere: it is swapped only
    // when one part is all of it.
    if (!copySubBuffer_ || !frameKept_ || (puts_ ? wholeBackBuffer : whole))
        SDL_GL_SwapWindow(window_);
    else if (puts_)
        puts_->put(parts, frameHeight_);
    else if (x1 > x0 && y1 > y0)
        copySubBuffer_(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x0, y0, x1 - x0, y1 - y0);
    shownWidth_ = frameWidth_;
    shownHeight_ = frameHeight_;
    shownLost_ = false;
}

bool Window::minimised() const {
    return SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

bool Window::fullscreen() const {
    return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    shownLost_ = true;
}

std::optional<Image> Window::readShown() const {
    if (!x11Display_) return std::nullopt;
    Display* dpy = static_cast<Display*>(x11Display_);
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, x11Window_, &attrs)) return std::nullopt;
    // A window reaching past the screen's edge cannot be read: that is an error of the display,
    // which must not end the program.
    XSync(dpy, False);
    XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* shot = XGetImage(dpy, x11Window_, 0, 0, unsigned(attrs.width), unsigned(attrs.height),
                             AllPlanes, ZPixmap);
    XSync(dpy, False);
    XSetErrorHandler(before);
    if (!shot) return std::nullopt;
    Image image;
    image.width = attrs.width;
    image.height = attrs.height;
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (!mask) return uint8_t(0);
        int shift = __builtin_ctzl(mask);
        unsigned long max = mask >> shift;
        return uint8_t(((pixel & mask) >> shift) * 255 / max);
    };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            unsigned long p = XGetPixel(shot, x, y);
            uint8_t* out = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            out[0] = channel(p, shot->red_mask);
            out[1] = channel(p, shot->green_mask);
            out[2] = channel(p, shot->blue_mask);
            out[3] = 255;
        }
    XDestroyImage(shot);
    return image;
}

}  // namespace hk::app
