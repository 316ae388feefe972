/*
 * Builds the store keys that depend on a scene, an object or a package, and recognises the package
 * ones by their dot.
 */
#include "game/services/PrefKeys.h"

namespace vel::game::PrefKeys {

std::string ItemUnlock(std::string_view sceneName, std::string_view objectName) {
    std::string key;
    // The 6 is the length of "Locked".
    key.reserve(sceneName.size() + objectName.size() + 6);
    key.append(sceneName).append(objectName).append("Locked");
    return key;
}

std::string AppShowing(std::string_view packageText) {
    return std::string(packageText);
}

bool IsAppShowing(std::string_view key) {
    return key.find('.') != std::string_view::npos;
}

}  // namespace vel::game::PrefKeys
