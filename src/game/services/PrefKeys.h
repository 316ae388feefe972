#pragma once

#include <string>
#include <string_view>

namespace vel::game {

// Every key the game keeps in the preference store. No other file spells a key.
namespace PrefKeys {
inline constexpr std::string_view PlayerName = "PlayerName";              // string
inline constexpr std::string_view PlayerAvatar = "PlayerAvatar";          // int, avatar index
inline constexpr std::string_view OpponentName = "OpponentName";          // string
inline constexpr std::string_view OpponentAvatar = "OpponentAvatar";      // int, avatar number
inline constexpr std::string_view SelectedMode = "SelectedMode";          // int 0..3
inline constexpr std::string_view TotalCash = "TotalCash";                // int, coin balance
inline constexpr std::string_view FirstTime = "FirstTime";                // int, 1 once a contest is done
inline constexpr std::string_view PlayingFirstTime = "PlayingFirstTime";  // int, dress-up scene loads
inline constexpr std::string_view Sound = "Sound";                        // int, 1: sound off
inline constexpr std::string_view Music = "Music";                        // int, 1: music off
inline constexpr std::string_view CalmMotion = "CalmMotion";  // int, 1: calm, 0: not; unset: the device's
inline constexpr std::string_view PlayMusic = "PlayMusic";    // int, music start rotation
inline constexpr std::string_view ScreenshotIndex = "ScreenshotIndex";  // int, next screenshot number
inline constexpr std::string_view PrevTool = "PrevTool";                // int, last released tool
inline constexpr std::string_view GameToShow = "GameToShow";            // int, cross-promotion position
inline constexpr std::string_view Reward = "Reward";                    // string, last rewarded request
inline constexpr std::string_view AdConsent = "AdConsent";              // int, 0 unasked, 1 yes, 2 no
inline constexpr std::string_view AdConsentDate = "AdConsentDate";      // string, YYYY-MM-DD (UTC)
inline constexpr std::string_view AgeGroup = "AgeGroup";                // int, 0 unasked, 1 under 13, 2 older

// The unlock key of one wardrobe item: the active scene's name, the item button's objectName, "Locked".
std::string ItemUnlock(std::string_view sceneName, std::string_view objectName);
// The showing counter of one cross-promoted app: its package text. A package always has a dot
// (com.maker.app) and no other key does, so a key with a dot is an app's counter.
std::string AppShowing(std::string_view packageText);
bool IsAppShowing(std::string_view key);
}  // namespace PrefKeys

}  // namespace vel::game
