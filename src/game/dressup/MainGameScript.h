#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dressup/Look.h"
#include "platform/core/Component.h"

namespace vel {
class Button;
class ParticleEffect;
class Sprite;
class Text;
class UiImage;
}  // namespace vel

namespace vel::game {

class ItemButtonScript;
class RESETScroll;
class ScoreCard;

// The dress-up scene's central component. It builds the wardrobe catalogue from the item containers
// under the character, switches between dress-up and make-up mode, glides the camera to the mode's
// framing, dresses the character when an item button is tapped, and spends coins on locked items.
//
// The class is split over several source files by concern: MainGameScript.cpp (fields, creation, the
// every-frame step), _Catalogue (building the catalogue, the contest header), _Navigation (modes,
// panels, camera), _Picking (the pick operations), _Makeup (the make-up picks), _Money (coin spending),
// _Checks (what the scene must provide), _Contest (the win score, completion, reveal, count, staging,
// coins), _Rematch (rematch, restart, leaving), and capture/MainGameScript_Capture (screenshots).
class MainGameScript : public Component {
  public:
    static void Describe(Schema<MainGameScript>& s);

    // The registered component of the current scene; reads null once its scene is unloaded.
    static inline Ref<MainGameScript> instance;

    // --- Catalogue: item containers (their children are the items, in index order) ---
    Ref<SceneObject> dresses, hair, shoes, bags, eyeballs, headbands, necklaces;
    Ref<SceneObject> blushes, eyelashes, eyebrows, lipsticks;
    // The items of each category by index; filled when the scene is created.
    std::vector<Ref<SceneObject>> dressesArray, hairArray, shoesArray, bagsArray, eyeballsArray,
        headbandsArray, necklacesArray;
    std::vector<Ref<SceneObject>> blushesArray, eyelashesArray, eyebrowsArray, lipsticksArray;
    // Where each dress-up category's item buttons are created.
    Ref<SceneObject> dressesButtonsParent, hairButtonsParent, shoesButtonsParent, bagsButtonsParent,
        eyeballsButtonsParent, headbandsButtonsParent, necklacesButtonsParent;
    // One icon per item (picture and tint) for the categories whose buttons do not show the item.
    Ref<SceneObject> EarringsCustomButtonIcons, eyeballCustomButtonIcons;
    std::shared_ptr<TemplateAsset> buttonTemplate;
    Color lockedItemColor{227.0f / 255.0f, 146.0f / 255.0f, 1.0f, 1.0f};

    // --- Contest header ---
    Ref<Text> playerName, oponentName;
    Ref<UiImage> playerAvatar, oponentAvatar;
    std::vector<std::shared_ptr<Sprite>> avatars;
    Ref<SceneObject> playerTag, oponentTag;

    // --- Navigation ---
    Ref<SceneObject> dressupCategories, makeupCategories;
    Ref<SceneObject> gotoMakeupButton, gotoDressupButton;
    Ref<SceneObject> dressesContent, hairContent, shoesContent, braceletsContent, headbandsContent,
        necklacesContent, bagsContent, blushesContent, eyeballsContent, eyelashesContent, eyebrowsContent,
        lipsticksContent;
    Ref<SceneObject> exitPanel;
    Ref<SceneObject> mainCamera;
    // Which framing the camera glides toward; both false until the first mode switch.
    bool makeUpCamera = false;
    bool dressupCamera = false;
    float lerpTime = 1.5f;  // glide rate, per second
    // Where the doll stands (markers: position and local scale) in dress-up mode, beside an open item
    // list, and in make-up mode (MainGameScript_Framing.cpp); unset, she stays where the scene puts her.
    Ref<SceneObject> dollDressupPlace, dollAsidePlace, dollMakeupPlace;

    // --- Picking ---
    Ref<ParticleEffect> dressParticles, hairParticles, shoesParticles, shoesParticles2, bagsParticles,
        eyeballParticle, headbandsParticles, necklaceParticles, braceletsParticles;
    // Set once the player picks in a category whose score counts only when chosen.
    bool shoesChanged = false;
    bool bagsChanged = false;
    bool headbandsChanged = false;
    bool necklacesChanged = false;

    // --- Make-up picks (MainGameScript_Makeup.cpp) ---
    Ref<ParticleEffect> lipstickParticle, blushParticle, eyelashesParticle, eyeShadesParticle;
    // Set once the player picks a shade of the kind; read by the score count.
    bool lipsticksChanged = false;
    bool blushesChanged = false;
    bool eyelashesChanged = false;
    bool eyebrowsChanged = false;

    // --- Contest (MainGameScript_Contest.cpp) ---
    int32_t winScore = 0;    // the score to reach, from the win-score ladder
    int32_t totalScore = 0;  // the player's running score
    bool finalizeCharacter = false;
    bool win = false;  // the outcome is decided: the staging runs
    bool countScore = false;
    bool PlayerWin = true;  // false: the return-to-default glides instead of the staging
    float LerpBack = 1.5f;
    Ref<SceneObject> playerCharacter;
    Ref<SceneObject> playerCharacterFinalizeLocation, winnerLocation, playerLoserLocation,
        oponentLoserLocation;
    Ref<SceneObject> OpponentInitialPosition, OpponentTargetPosition;
    std::vector<Ref<SceneObject>> computerCharacters;  // children of one holder, which the staging moves
    Ref<SceneObject> completeBackground, completePanel, dressupPanel, makeupPanel, finalizePanel, waitPanel;
    Ref<Text> scoreText, oponentScoreText;
    Ref<ParticleEffect> countParticles, oponentEntryParticles, winnerParticles;
    Ref<ScoreCard> scoreCard;  // the points of each counted category, shown once the outcome is decided

    // --- Rematch and leaving (MainGameScript_Rematch.cpp) ---
    bool opponentRequestRematch = false;
    Ref<SceneObject> playerDialogue, playerWinDialogue, opponentDialogue, opponentWinDialogue;
    Ref<Button> rematchButton;
    Ref<SceneObject> completeButtonsContainer, rematchWaitPanel, loadingPanel;

    // --- Screenshots (capture/MainGameScript_Capture.cpp) ---
    Ref<SceneObject> mainControlsPanel;    // hidden with the complete and finalize panels for the capture
    Ref<SceneObject> capturingPanel;       // the notice while the capture is written
    Ref<SceneObject> captureButton;        // gone once a capture is done
    Ref<SceneObject> capturedImageHolder;  // the preview; its second child shows the picture
    // What saving tells the player: where the look went, or that only the game's gallery has it.
    std::string savedHeading, savedText, notCopiedText;

    void OnCreate() override;
    void OnUpdate() override;
    void Inspect(StateReport& out) const override;

    // The contest.
    void CompleteGame();
    void StartCountingScore(SceneObject* container);
    void ReturnToDefault();
    // The win score of a contest played after `played` earlier ones.
    static int32_t WinScoreFor(int32_t played);
    // The opponent's holder: the parent of the first computer character; null when there is none.
    SceneObject* OpponentHolder() const;

    // Rematch and leaving.
    void CheckOpponentRematch();
    void Rematch();
    void RestartGame();
    void GotoMainMenu();
    void MakeFalse();
    void MakeTrue();

    // Screenshots.
    void CaptureScreenshot();
    void ShowCapturedImage();
    void SaveScreenshot();
    void DeleteScreenshot();
    void ShareScreenshot();
    // "Dressup Game Screenshot N.png", a bare name in the data folder.
    static std::string ScreenshotName(int32_t number);
    // The highest number of a screenshot in the data folder; -1 when there is none.
    static int32_t HighestScreenshotNumber();

    // Modes and panels.
    void GotoDressup();
    void GotoMakeup();
    void DressupCamera();
    void MakeupCamera();
    void GotoContent(SceneObject* content);
    void GotoCatogries(SceneObject* category);
    void BackButton();

    // Item picks: the listeners of the item buttons, called with the item's index.
    void PickDress(int index);
    void PickHair(int index);
    void PickShoes(int index);
    void PickBags(int index);
    void PickEyeballs(int index);
    void PickHeadbands(int index);
    void PickNecklaces(int index);
    void PickBracelets(int index);
    void PlaySound();

    // Make-up picks: called by a make-up tool when it is pressed, with the tool's shade.
    void PickLipsticks(int index);
    void PickBlushes(int index);
    void PickEyelashes(int index);
    void PickBrows(int index);

    // Spends `amount` coins when the balance allows; otherwise tells the player and spends nothing.
    bool DeductMoney(int amount);

    // The look on the character, and putting one on as it is: no sound, no effect, coins and locks
    // untouched (MainGameScript_Look.cpp).
    Look CurrentLook() const;
    void WearLook(const Look& look);

    // The twelve content panels, in the order the back button and the checks walk them.
    std::vector<SceneObject*> ContentPanels() const;
    // The scroll reset of a content panel: on the panel's child path 0, 0, 1; null when absent.
    static RESETScroll* ScrollResetOf(SceneObject* panel);

  private:
    // The content checks: what the code expects of the scene.
    static void DescribeChecks(Schema<MainGameScript>& s);
    // The contest's fields, operations and checks.
    static void DescribeContest(Schema<MainGameScript>& s);
    // The make-up picks' fields, operations and checks (MainGameScript_Makeup.cpp).
    static void DescribeMakeup(Schema<MainGameScript>& s);
    // The screenshots' fields, operations and checks (capture/MainGameScript_Capture.cpp).
    static void DescribeCapture(Schema<MainGameScript>& s);
    // The doll's places (MainGameScript_Framing.cpp).
    static void DescribeFraming(Schema<MainGameScript>& s);
    // The place the doll glides toward this frame (null: none), and the glide.
    const SceneObject* DollPlace() const;
    void FrameDoll();

    using Pick = void (MainGameScript::*)(int);

    // Creation steps, in the order OnCreate runs them.
    void CountContest();
    void BuildCatalogue();
    void CollectMakeup();
    void ShowContestHeader();

    // The three ways of reading a category.
    std::vector<Ref<SceneObject>> InitializeData(SceneObject* parent);
    std::vector<Ref<SceneObject>> InitializeData(SceneObject* parent, SceneObject* buttonsParent,
                                                 Pick buttonListener);
    std::vector<Ref<SceneObject>> InitializeData(SceneObject* parent, SceneObject* customeIconsParent,
                                                 SceneObject* buttonsParent, Pick buttonListener,
                                                 bool areBracelets);
    // Makes item button `index` of a category; null (logged) when the template gives no item button.
    ItemButtonScript* MakeItemButton(SceneObject* item, SceneObject* buttonsParent, int index,
                                     Pick buttonListener);

    void HideAllContent();
    void GlideCamera();

    // The contest's routines and every-frame steps.
    Routine RevealOponent();
    Routine CountScore();
    Routine CheckOpponentRematchRequest();
    Routine RematchSequence();
    Routine LoadSceneMenu();
    Routine CaptureScr();
    // The preview's picture control: on the second child of capturedImageHolder.
    UiImage* PreviewImage() const;
    // Shows again what the capture hid (of the main controls, complete and finalize panels).
    void RestoreAfterCapture();
    // Tells the player where a saved look went.
    void TellSaved(bool copied);
    std::vector<Ref<SceneObject>> hiddenForCapture_;
    int32_t lastCapture_ = -1;  // the number of this scene's capture; -1 before one
    void UpdateContest();
    void StageCharacters();
    void FlySparkle();
    // Scores one container and keeps its points for the score card.
    void CountCategory(int order, SceneObject* container);
    // The opponent's bubble for the outcome, shown; with `request`, it asks for a rematch.
    void ShowOpponentBubble(bool request);
    // Adds the coins and marks the first contest done, in one frame; returns the credit actually made.
    int32_t CreditCoins(int32_t coins);

    // The points each counted category added, in count order (category position, points).
    std::vector<std::pair<int, int32_t>> counted_;
    bool completed_ = false;  // the look is complete: the contest moves the doll from now on

    // Shows item `index` of `items` and hides the rest; the shown item, or null.
    SceneObject* Wear(const std::vector<Ref<SceneObject>>& items, int index);
    // Hides every buy panel in a category's button list.
    void CloseBuyPanels(SceneObject* buttonsParent, size_t count);
    // The steps every dress-up pick shares: sound, wear, mark, effects (the first one moved to the worn
    // item first when `effectAtItem`), then the category's buy panels closed.
    void DressupPick(const std::vector<Ref<SceneObject>>& items, int index, bool* mark,
                     std::initializer_list<ParticleEffect*> effects, SceneObject* buttonsParent,
                     bool effectAtItem = false);
    // The steps every make-up pick shares: sound, wear, the blush made invisible, mark, effect.
    void MakeupPick(const std::vector<Ref<SceneObject>>& items, int index, bool& mark, ParticleEffect* effect,
                    bool startsInvisible = false);
};

}  // namespace vel::game
