#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameTestBed.h"

namespace vel {
class Text;
class UiImage;
class Button;
class ParticleEffect;
}  // namespace vel

namespace vel::game {
class MainGameScript;
class ItemButtonScript;
class ManagePopups;
class StoreMangr;
}  // namespace vel::game

namespace vel::test {

// The eleven item categories of the dress-up scene, by their field names.
extern const std::vector<std::string> kCategories;

// Calls operation `op` of the dress-up scene's central component with `index`, by its name, as a
// scene's binding does.
void CallOp(game::MainGameScript& game, const std::string& op, int index);

// The popup service as a scene carries it.
struct PopupRig {
    game::ManagePopups* popups = nullptr;
    SceneObject* panel = nullptr;
    Text* heading = nullptr;
    Text* body = nullptr;
    Text* upper = nullptr;
    Text* lower = nullptr;
    UiImage* image = nullptr;
    SceneObject* frame = nullptr;
    SceneObject* storeButton = nullptr;
};
// Call with the engine's batch open (inside a scene builder).
PopupRig MakePopups(Engine& engine, bool withStoreButton = true);

struct StoreRig {
    game::StoreMangr* store = nullptr;
    SceneObject* panel = nullptr;
};
StoreRig MakeStore(Engine& engine);

// The item-button template: a background image with the ItemButtonScript, and its parts as children
// ("Content", "Apply", "ShowBuy", "BuyPanel" holding "Buy" and "Ad", "Lock", "Price").
std::shared_ptr<TemplateAsset> AddItemButtonTemplate(CodeContent& content, int price);

// What the dress-up scene holds: per category an item count (3 unless changed) and the locked items.
struct DressupCatalogue {
    std::map<std::string, int> counts;
    std::set<std::pair<std::string, int>> locked;
    int Count(const std::string& category) const {
        auto it = counts.find(category);
        return it == counts.end() ? 3 : it->second;
    }
};

// The dress-up scene's central object and what tests look at. Item i of category c is the object
// named c + i, drawn with the picture of the same name.
struct DressupRig {
    game::MainGameScript* game = nullptr;
    std::map<std::string, SceneObject*> containers;  // by category
    std::map<std::string, SceneObject*> buttons;     // buttons containers, by category
    std::map<std::string, SceneObject*> panels;      // content panels, by field name ("dressesContent")
    SceneObject* shoeIcons = nullptr;
    SceneObject* eyeIcons = nullptr;
    SceneObject* camera = nullptr;
    std::map<std::string, ParticleEffect*> effects;  // by field name
    Text* playerName = nullptr;
    Text* oponentName = nullptr;
    UiImage* playerAvatar = nullptr;
    UiImage* oponentAvatar = nullptr;
    std::vector<std::shared_ptr<Sprite>> avatars;

    SceneObject* Item(const std::string& category, int i) const;
    game::ItemButtonScript* Button(const std::string& category, int i) const;
};

// Call with the engine's batch open; the component's fields are set before its creation runs.
DressupRig MakeDressup(Engine& engine, std::shared_ptr<TemplateAsset> buttonTemplate,
                       const DressupCatalogue& catalogue);

// A test of the dress-up scene: "MainGame" with the popups, the store and the dress-up rig.
class DressupTest : public GameTest {
  protected:
    // Loads (or reloads) "MainGame" from `catalogue`; the popups and the store come with the first load.
    void LoadDressup();
    // Clicks a button as a tap would.
    static void Tap(vel::Button* button);

    DressupCatalogue catalogue;
    // Builds more of the scene after the dress-up rig, at every load.
    std::function<void()> addToScene;
    int price = 100;
    DressupRig rig;
    PopupRig popups;
    StoreRig store;
};

}  // namespace vel::test
