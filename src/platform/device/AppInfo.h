#pragma once

#include <string>

namespace vel {

// What the stores know the app by: its identifier and the address of its app-details page. Both are
// settings of the build (VELMORA_APP_ID, VELMORA_STORE_ADDRESS in CMake).
class AppInfo {
  public:
    static std::string Identifier();
    // The store's address that app-details pages start with (ends in "/").
    static std::string StoreAddress();
    // StoreAddress() + "details?id=" + Identifier(): the same address on every platform.
    static std::string StoreDetailsUrl();
};

}  // namespace vel
