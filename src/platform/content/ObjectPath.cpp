/*
 * Resolves a content path by telling its form from the prefix, then searching from the current
 * engine's roots, the template's root or the holder.
 */
#include "platform/content/ObjectPath.h"

#include "platform/core/Engine.h"

namespace vel {

bool IsRelativeOrScenePath(std::string_view path) {
    return path.starts_with("./") || path.starts_with("../") || path.starts_with('/') || path == "..";
}

SceneObject* FindObjectByPath(std::string_view path, const SceneObject* holder, SceneObject* base) {
    if (path.starts_with('/')) return path.size() > 1 ? Engine::Current().Find(path.substr(1)) : nullptr;
    if (!path.starts_with("./") && !path.starts_with("../") && path != "..") {
        if (base) return path.empty() || path == "." ? base : base->Find(path);
        return path.empty() ? nullptr : Engine::Current().Find(path);
    }
    if (!holder) return nullptr;
    SceneObject* at = const_cast<SceneObject*>(holder);
    if (path.starts_with("./")) path.remove_prefix(2);
    // From A/B/C, "../../Card" steps to B, then to A, and looks for "Card" there. One step above a
    // root leaves null, and the rest is then searched from the scene's roots.
    while (path == ".." || path.starts_with("../")) {
        path.remove_prefix(path.size() > 2 ? 3 : 2);
        if (!at) return nullptr;  // above the scene's roots
        at = at->parent();
    }
    if (!at) return path.empty() ? nullptr : Engine::Current().Find(path);
    return path.empty() ? at : at->Find(path);
}

}  // namespace vel
