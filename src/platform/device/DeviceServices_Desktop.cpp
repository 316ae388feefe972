#include "platform/device/DesktopShareSheet.h"
#include "platform/device/DeviceServices.h"

namespace vel {

std::unique_ptr<LinkOpener> MakeDeviceLinkOpener() {
    return std::make_unique<DesktopLinkOpener>();
}

std::unique_ptr<ShareSheet> MakeDeviceShareSheet() {
    return std::make_unique<DesktopShareSheet>();
}

}  // namespace vel
