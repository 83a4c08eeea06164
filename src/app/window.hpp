#pragma once

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/png_io.hpp"

struct SDL_Window;
union SDL_Event;

namespace hk::app {

class WindowPuts;

// A part of a drawn frame to show (x, y, width, height in pixels, origin bottom-left) and the
// framebuffer of the frame's size that holds it (0 the back buffer).
struct FramePart {
    std::array<int, 4> box;
    unsigned picture = 0;
};

// Why the game cannot show itself (no display, no OpenGL 3.3).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The SDL window with its OpenGL 3.3 core context, and how a drawn frame reaches the screen.
//
// A software renderer on X11 can show just the parts of a frame that changed: the program puts
// them itself where the window's pixels are plain 32-bit words, else the driver copies the box
// around them (glXCopySubBufferMESA); its back buffer is then never swapped and keeps its
// content. The parts put may also come from an offscreen picture of the frame. That
// back buffer follows the window's size only when the driver is told to look again, which a
// swap does: so whenever the size changed, the frame is shown by a full swap, and a partial
// copy is made only while the size stands still.
class Window {
  public:
    // Throws WindowError.
    Window(const std::string& title, int width, int height, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Size of the drawing surface in pixels. On X11 it is the display server's: a window
    // manager may have changed the size before SDL has heard of it (or refused a size SDL
    // asked for and already reports), and the driver's buffer takes the server's size. It is
    // followed through the server's events, as they are taken from the queue, without asking
    // the server every frame.
    void drawableSize(int& width, int& height) const;
    // Pixels of the drawing surface per unit of the pointer's window coordinates (above 1 on a
    // high-density display where the window is measured in points).
    float pixelsPerPoint() const;

    // Called before a frame of the given size is drawn. True when the window's back buffer
    // still holds the last frame shown, at this size, so that the frame may copy into it only
    // what changed and show just that part.
    bool beginFrame(int width, int height);
    // Shows the drawn frame: the given parts of it when `beginFrame` allowed it, else all of
    // it (from the back buffer). Parts from other pictures only where showsPictureParts().
    void present(const std::vector<FramePart>& parts);
    // Parts of a frame can be shown from an offscreen picture without a copy into the back
    // buffer first.
    bool showsPictureParts() const { return puts_ != nullptr; }
    // The display lost what the window showed (uncovered, restored): the next frame is shown
    // whole.
    void shownPictureLost() { shownLost_ = true; }

    // Minimised or hidden: nothing drawn would be seen.
    bool minimised() const;
    bool fullscreen() const;
    // Desktop fullscreen (the display's own mode) or back to the window.
    void setFullscreen(bool on);

    // What the display shows of the window, read back from the X server; nothing elsewhere.
    std::optional<Image> readShown() const;

  private:
    static int watchEvent(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void (*copySubBuffer_)(void*, unsigned long, int, int, int, int) = nullptr;
    void* x11Display_ = nullptr;  // Display*, when the window is on X11
    unsigned long x11Window_ = 0;
    int serverWidth_ = 0, serverHeight_ = 0;  // the window's size at the X server
    std::unique_ptr<WindowPuts> puts_;        // when the game puts parts of frames itself
    int shownWidth_ = 0, shownHeight_ = 0;    // size of the last frame shown
    int frameWidth_ = 0, frameHeight_ = 0;    // size of the frame being drawn
    bool frameKept_ = false;                  // its back buffer holds the last frame shown
    bool shownLost_ = true;
};

}  // namespace hk::app
