#include "app/window.hpp"

#include <GL/glx.h>
#include <SDL.h>

#include <cstring>

#include "app/gl.hpp"

namespace hk::app {

Window::Window(const std::string& title, int width, int height) {
    // Without a display SDL would pick an invisible window; say so instead. A driver named in
    // SDL_VIDEODRIVER (such as "offscreen") is taken as asked.
    bool driverAsked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverAsked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        throw WindowError(
            "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    // Mesa's software renderer starts a thread per processor and wakes them all for every
    // draw; most frames here redraw a few small spots, so two threads cost far less and still
    // draw a whole frame quickly. A value set by the user is kept.
    SDL_setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw WindowError("cannot open a window: no display could be reached");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw WindowError("OpenGL 3.3 is not available: " + why);
    }
    // Frames are paced by the game's own sleep, not by the display's refresh.
    SDL_GL_SetSwapInterval(0);
    // A software renderer pays for every pixel it copies: on X11 it can show just the part of a
    // frame that changed (the back buffer is then never swapped, so it keeps its content).
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software =
        renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    if (software && driver == "x11")
        if (Display* dpy = glXGetCurrentDisplay()) {
            const char* ext = glXQueryExtensionsString(dpy, DefaultScreen(dpy));
            if (ext && std::strstr(ext, "GLX_MESA_copy_sub_buffer"))
                copySubBuffer_ =
                    reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
                        glXGetProcAddress(
                            reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
        }
}

void Window::present(int x, int y, int width, int height) {
    if (!copySubBuffer_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    if (width > 0 && height > 0)
        copySubBuffer_(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace hk::app
