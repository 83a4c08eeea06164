#pragma once

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace hk::app {

// Why the game cannot show itself (no display, no OpenGL 3.3).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The SDL window with its OpenGL 3.3 core context.
class Window {
  public:
    // Throws WindowError.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Size of the drawing surface in pixels.
    void drawableSize(int& width, int& height) const;
    // Whether the back buffer keeps its content from frame to frame, so that a frame may draw
    // only what changed and show just that part (a software renderer on X11).
    bool keepsBackBuffer() const { return copySubBuffer_ != nullptr; }
    // Shows the drawn frame: the given part of it (pixels, origin bottom-left) when the back
    // buffer is kept, else all of it.
    void present(int x, int y, int width, int height);

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void (*copySubBuffer_)(void*, unsigned long, int, int, int, int) = nullptr;
};

}  // namespace hk::app
