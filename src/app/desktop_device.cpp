#include "app/desktop_device.hpp"

#include <SDL.h>

namespace hk::app {

bool DesktopDevice::openUrl(const std::string& url) {
    if (!Device::openUrl(url)) return false;
    // SDL hands the address to the desktop's opener as one argument, without a shell.
    if (SDL_OpenURL(url.c_str()) != 0)
        log(std::string("cannot open ") + url + ": " + SDL_GetError());
    return true;
}

}  // namespace hk::app
