#pragma once

#include "platform/device.hpp"

namespace hk::app {

// The device services of the desktop: web pages open in the user's browser.
class DesktopDevice : public Device {
  public:
    using Device::Device;
    bool openUrl(const std::string& url) override;
};

}  // namespace hk::app
