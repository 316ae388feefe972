#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dressup/Category.h"
#include "game/dressup/Look.h"
#include "game/dressup/Wardrobe.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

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
// The categories are one table (Category.h): each row names its parts in the scene file, and every
// piece below walks the table, so a category is a row and its content. The parts the scene sets live
// in `categories`, in the table's order; the wardrobe (Wardrobe.h) reads and picks over them.
//
// The class is split over several source files by concern: MainGameScript.cpp (fields, creation, the
// every-frame step), _Catalogue (building the catalogue, the contest header), _Navigation (modes,
// panels, camera), _Picking (the pick operations and the look), _Money (coin spending), _Checks (what
// the scene must provide), _Contest (the win score, completion, reveal, count, staging, coins),
// _Rematch (rematch, restart, leaving), and capture/MainGameScript_Capture (screenshots).
class MainGameScript : public Component {
  public:
    static void Describe(Schema<MainGameScript>& s);

    // The registered component of the current scene; reads null once its scene is unloaded.
    static inline EngineRef<MainGameScript> instance;

    // --- Catalogue: each category's parts, in the order of WardrobeCategories() ---
    std::vector<CategoryParts> categories;
    CategoryParts& Parts(CategoryId id) { return categories[static_cast<size_t>(id)]; }
    const CategoryParts& Parts(CategoryId id) const { return categories[static_cast<size_t>(id)]; }
    // A category's items by index; filled when the scene is created.
    const std::vector<Ref<SceneObject>>& Items(CategoryId id) const { return Parts(id).items; }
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
    Ref<SceneObject> exitPanel;
    Ref<SceneObject> mainCamera;
    // Which framing the camera glides toward; both false until the first mode switch.
    bool makeUpCamera = false;
    bool dressupCamera = false;
    float lerpTime = 1.5f;  // glide rate, per second
    // Where the doll stands (markers: position and local scale) in dress-up mode, beside an open item
    // list, and in make-up mode (MainGameScript_Framing.cpp); unset, she stays where the scene puts her.
    Ref<SceneObject> dollDressupPlace, dollAsidePlace, dollMakeupPlace;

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

    // A pick of item `index` of a category: what an item button does (the scene reaches it through
    // the category's pick operation, such as PickDress) and what a make-up tool does when pressed.
    void Pick(CategoryId id, int index);
    void PlaySound();

    // What the doll wears now, category by category, with the marks the count reads; and putting a
    // whole look on at once (false, and nothing changes, when it does not fit the catalogue).
    Look CurrentLook() const;
    bool WearLook(const Look& look);

    // Spends `amount` coins when the balance allows; otherwise tells the player and spends nothing.
    bool DeductMoney(int amount);

    // The content panels, in the table's order.
    std::vector<SceneObject*> ContentPanels() const;
    // The scroll reset of a content panel: on the panel's child path 0, 0, 1; null when absent.
    static RESETScroll* ScrollResetOf(SceneObject* panel);

  private:
    // The content checks: what the code expects of the scene.
    static void DescribeChecks(Schema<MainGameScript>& s);
    // The contest's fields, operations and checks.
    static void DescribeContest(Schema<MainGameScript>& s);
    // The categories' fields and pick operations, from the table (MainGameScript_Picking.cpp).
    static void DescribeCategories(Schema<MainGameScript>& s);
    // The screenshots' fields, operations and checks (capture/MainGameScript_Capture.cpp).
    static void DescribeCapture(Schema<MainGameScript>& s);
    // The doll's places (MainGameScript_Framing.cpp).
    static void DescribeFraming(Schema<MainGameScript>& s);
    // The place the doll glides toward this frame (null: none), and the glide.
    const SceneObject* DollPlace() const;
    void FrameDoll();

    // Creation steps, in the order OnCreate runs them.
    void CountContest();
    void BuildCatalogue();
    void CollectMakeup();
    void ShowContestHeader();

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
    // Credits the contest's coins and marks the first contest done, in one frame; returns the credit
    // actually made.
    int32_t CreditPrize(int32_t coins);

    // The points each counted category added, in count order (category position, points).
    std::vector<std::pair<int, int32_t>> counted_;
    bool completed_ = false;  // the look is complete: the contest moves the doll from now on

    Wardrobe wardrobe_{WardrobeCategories(), categories};
};

}  // namespace vel::game
