#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dressup/Category.h"
#include "game/dressup/ContestFlow.h"
#include "game/dressup/Look.h"
#include "game/dressup/LookCapture.h"
#include "game/dressup/Wardrobe.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class Sprite;
class Text;
class UiImage;
}  // namespace vel

namespace vel::game {

class ItemButtonScript;
class RESETScroll;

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
// panels, camera), _Framing (the doll's places), _Picking (the pick operations and the look), _Money
// (coin spending), _Checks (what the scene must provide), _Contest and _Capture (the fields and
// operations of the contest and of the look's capture). The contest (ContestFlow.h: completion, the
// count, the reveal, staging, coins, rematch and leaving) and the capture (LookCapture.h: the
// screenshot, its preview, saving and sharing) are classes of their own that the component holds;
// the scene sets their fields and calls their operations through it, under the names it always had.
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

    // --- The contest and the capture of the look, over the parts above ---
    ContestFlow contest{{*this, WardrobeCategories(), categories, playerTag, oponentTag, lerpTime}};
    LookCapture capture{{*this, contest.completePanel, contest.finalizePanel}};

    void OnCreate() override;
    void OnUpdate() override;
    void Inspect(StateReport& out) const override;

    // The contest's operations (ContestFlow.h).
    void CompleteGame();
    void CheckOpponentRematch();
    void Rematch();
    void RestartGame();
    void GotoMainMenu();
    void MakeFalse();
    void MakeTrue();

    // The capture's operations (LookCapture.h).
    void CaptureScreenshot();
    void ShowCapturedImage();
    void SaveScreenshot();
    void DeleteScreenshot();
    void ShareScreenshot();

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
    void ReadLook(Look& look) const;  // the same into `look`, reusing its storage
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
    // The capture's fields, operations and checks (MainGameScript_Capture.cpp).
    static void DescribeCapture(Schema<MainGameScript>& s);
    // The doll's places (MainGameScript_Framing.cpp).
    static void DescribeFraming(Schema<MainGameScript>& s);
    // The place the doll glides toward this frame (null: none), and the glide.
    const SceneObject* DollPlace() const;
    void FrameDoll();

    // Creation steps, in the order OnCreate runs them (after the contest's Begin).
    void BuildCatalogue();
    void CollectMakeup();
    void ShowContestHeader();

    void HideAllContent();
    void GlideCamera();

    Wardrobe wardrobe_{WardrobeCategories(), categories};
};

}  // namespace vel::game
