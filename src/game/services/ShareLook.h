#pragma once

#include <string>

namespace vel::game {

// Opens the share sheet for a picture of the data folder (its bare file name) with the game's share
// texts and its store page; the result is logged. The result stage's preview and the gallery's share
// the same way.
void ShareLook(const std::string& fileName);

}  // namespace vel::game
