#pragma once

#include <string_view>

namespace vel::game {

// The scenes the game opens by name.
namespace SceneNames {
inline constexpr std::string_view MenuLoading = "MenuLoading";
inline constexpr std::string_view MenuTutorial = "MenuTutorial";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view GameTutorial = "GameTutorial";
inline constexpr std::string_view MainGame = "MainGame";
}  // namespace SceneNames

}  // namespace vel::game
