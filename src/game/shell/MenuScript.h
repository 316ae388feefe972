#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class InputField;
class Sprite;
class Text;
class TextAsset;
class UiImage;
}  // namespace vel

namespace vel::game {

// The scene a menu's matchmaking fixes as the stored mode; None leaves the mode to chance.
enum class ManualScene { None = 0, Indian = 1, Party = 2, Beach = 3, City = 4 };
// The dressing modes the stored mode number names. Nothing reads them yet.
enum class DressingMode { Indian = 0, Casual = 1, Beach = 2, Party = 3 };

// The menu scenes' central component: the player's profile (a name and one of six avatars), the coin
// balance, the logo lights, the menu's buttons, and matchmaking with the versus sequence that leads on
// to the dress-up scene.
//
// Split by concern: MenuScript.cpp (fields, menu start, the buttons and the services they reach),
// _Profile (name, avatar, coins, the names resource), _Matchmaking (the matchmaking show and the
// versus sequence).
class MenuScript : public Component {
  public:
    static void Describe(Schema<MenuScript>& s);

    // The menu's avatars; the versus panel's wrap to the last one relies on there being six.
    static constexpr int kAvatarCount = 6;

    // --- Profile and balance ---
    int giveMoney = 0;  // above 0: the balance is set to it at every menu start
    Ref<SceneObject> loginPanel;
    Ref<InputField> playerName;
    // One marker per avatar, in avatar order; a marker's parent carries the avatar's picture.
    std::vector<Ref<SceneObject>> avatarSelections;
    Ref<UiImage> loggedAvatar;  // its parent is the profile badge
    Ref<Text> loggedName;
    Ref<Text> cashHolder;
    Ref<SceneObject> logoLightsOne, logoLightsTwo;
    float lightSpeed = 0.5f;
    std::shared_ptr<TextAsset> namesText;  // one name per line, every line ended by a line feed
    Ref<SceneObject> mainmenuPanel, galleryPanel, loadingPanel;
    // The privacy button's panel: the privacy policy, and the consent form again where the player has
    // a choice to make (the options button shows only then).
    Ref<SceneObject> privacyPanel, privacyOptionsButton;

    // --- Matchmaking and the versus panel ---
    ManualScene selectScene = ManualScene::None;
    Ref<SceneObject> matchMakingPanel;
    std::vector<Ref<SceneObject>> opponentSelections;  // the opponent frames' highlights, avatar order
    Ref<Text> playernameMatchMaking, opponentNameMatchMaking;
    Ref<UiImage> playerAvatar;
    // May be left unset: shown with the opponent's picture once the match is found.
    Ref<UiImage> opponentAvatarMatchMaking;
    Ref<Text> statusText, timeText;
    Ref<SceneObject> StartButton;
    Ref<SceneObject> versusPanel;
    Ref<Text> opponentNameVersusPanel, playerNameVersusPanel;
    Ref<UiImage> opponentAvatarVersusPanel, playerAvatarVersusPanel;

    // State of the matchmaking routine.
    int32_t randomNumber = 0;  // highlight steps
    int32_t i = 0;             // step counter
    int32_t index = 0;         // countdown value

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // --- Profile ---
    void GetUserInfo();
    void SelectAvatar(int avatar);
    void SavePlayerInfo();
    // Adds to the stored balance (negative amounts too) and shows it; 0 only refreshes the label.
    void AddCash(int amount);
    // The balance on the menu's label, as the store holds it.
    void ShowCash();
    // One line of the names resource, drawn uniformly; the empty text after the last line feed is
    // never drawn.
    std::string GetRandomName() const;
    void Debug();
    // The name check: at least one ASCII letter anywhere.
    static bool IsValidName(const std::string& name);

    // --- Buttons ---
    void OpenStore();
    void Coins500kByAd();
    void ShowInterstitial();
    void RateUs();
    void PrivacyPolicy();
    void OpenPrivacy();
    void PrivacyOptions();
    void PopupSound();
    void ButtonClick();
    void TimeCountSound();
    void PositiveSound();
    void ModeSelect(const std::string& mode);
    void GotoGallery();
    void ExitGame();

    // --- Matchmaking ---
    // Bound to the play button. Ignored while a matchmaking show or a versus sequence runs.
    void StartMatchMaking();
    // Bound to the start button: the versus sequence, then the dress-up scene. Ignored until the match
    // is found and while a versus sequence already runs.
    void LoadGameplay();

    // The avatar picture of avatar `avatar` (its marker's parent's image); null when there is none.
    std::shared_ptr<Sprite> AvatarPicture(int avatar) const;
    // The stored "PlayerAvatar" when it names one of the avatars; otherwise 0, with the fault logged.
    int StoredPlayerAvatar() const;

    static MenuScript* Instance() { return instance.get(); }

  private:
    // Stores a rival for a contest reached without matchmaking (a mode button).
    void DrawRival();
    enum class Flow { Menu, Matching, MatchFound, Versus };

    Routine LogoLights();
    Routine LoadScene(std::string scene);
    Routine MatchMakingAnimation();
    Routine NextScene();

    static inline EngineRef<MenuScript> instance;
    Flow flow_ = Flow::Menu;
    RoutineId matchmaking_ = 0;
    bool sceneLoading_ = false;
};

}  // namespace vel::game
