#pragma once

#include <memory>

#include "platform/device/Clipboard.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"

namespace vel {

// The device's own link opener, share sheet and clipboard, for a run with a screen: the desktop's in a window
// (DeviceServices_Desktop.cpp), the browser's in the web build (DeviceServices_Web.cpp).
std::unique_ptr<LinkOpener> MakeDeviceLinkOpener();
std::unique_ptr<ShareSheet> MakeDeviceShareSheet();
std::unique_ptr<Clipboard> MakeDeviceClipboard();

}  // namespace vel
