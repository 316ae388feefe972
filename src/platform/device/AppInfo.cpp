/*
 * Supplies the app's identifier and store addresses from build macros, with defaults used only
 * where the build has not defined its own.
 */
#include "platform/device/AppInfo.h"

#ifndef VELMORA_APP_ID
#define VELMORA_APP_ID "com.brindlewood.velmora"
#endif
#ifndef VELMORA_STORE_ADDRESS
#define VELMORA_STORE_ADDRESS "https://play.google.com/store/apps/"
#endif

namespace vel {

std::string AppInfo::Identifier() {
    return VELMORA_APP_ID;
}

std::string AppInfo::StoreAddress() {
    return VELMORA_STORE_ADDRESS;
}

std::string AppInfo::StoreDetailsUrl() {
    return StoreAddress() + "details?id=" + Identifier();
}

}  // namespace vel
