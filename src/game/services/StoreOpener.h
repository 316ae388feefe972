#pragma once

#include <functional>

namespace vel::game {

// How a low service asks for the store panel without knowing it: the store panel's component sets the
// opener for its engine; a popup's "to the store" button calls OpenStore.
void SetStoreOpener(std::function<void()> open);
// Opens the store panel; false when no scene of this engine has one.
bool OpenStore();

}  // namespace vel::game
