#pragma once

#include <string_view>

namespace vel {

class SceneObject;

// The object a path in a content file names, in one of its three forms:
//   "Menu/PlayButton"      from the file's roots: a template's root (`base`), else the scene's roots;
//                          "" and "." name the template's root itself
//   "./Label", "../Card"   from the object holding the field (`holder`): "./" is the holder, each
//                          "../" its parent one step further up; above a root, the scene's roots
//   "/GameManager/Camera"  from the scene's roots, wherever the file is placed
// Null when nothing is there.
SceneObject* FindObjectByPath(std::string_view path, const SceneObject* holder, SceneObject* base);

// Whether a path is written from its holder or from the scene's roots (the forms that can leave the
// file's own objects).
bool IsRelativeOrScenePath(std::string_view path);

}  // namespace vel
