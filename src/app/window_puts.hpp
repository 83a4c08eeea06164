#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace hk::app {

struct FramePart;

// Puts parts of a drawn frame into an X11 window whose pixels are 32-bit words of 8-bit red,
// green and blue, reading each back from the framebuffer that holds it. The driver's own
// partial copy takes the box around all parts and waits for the display server (XSync) after
// each copy; these puts need no wait. They go through a segment of shared memory when the
// display offers one and the last frame's puts are done (the server says so with an event),
// else through the connection, in strips of rows that bound the memory a large part takes.
class WindowPuts {
  public:
    // Nothing when the window's pixels are of another kind. `display` is the Display*.
    static std::unique_ptr<WindowPuts> open(void* display, unsigned long window);
    ~WindowPuts();
    WindowPuts(const WindowPuts&) = delete;
    WindowPuts& operator=(const WindowPuts&) = delete;

    // Puts `parts` (origin bottom-left) of a frame `frameHeight` pixels high.
    void put(const std::vector<FramePart>& parts, int frameHeight);
    // An event of the display (an XEvent*), which may say that the puts through shared memory
    // are done.
    void notice(const void* event);
    // The display refused a put: no event will say it is done.
    void putRefused() { sharedBusy_ = false; }

  private:
    WindowPuts(void* display, unsigned long window, void* gc, int depth);
    bool attachShared();
    bool putShared(const std::vector<FramePart>& parts, int frameHeight);
    void putStrips(const std::vector<FramePart>& parts, int frameHeight);
    // `rows` rows of the part from row `y` (counted from the bottom) of the bound read
    // framebuffer, written to `to` top row first.
    void readTopDown(const FramePart& part, int y, int rows, uint32_t* to);

    void* display_;
    unsigned long window_;
    void* gc_;
    int depth_;
    std::vector<uint32_t> rows_, flipped_;
    struct Shared;  // the segment of shared memory, when attached
    std::unique_ptr<Shared> shared_;
    bool sharedBusy_ = false;  // the last puts through it are not done yet
};

}  // namespace hk::app
