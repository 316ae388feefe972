/*
 * Builds the dress-up scene in code and hands tests raw pointers to the objects they look at. The
 * wardrobe table drives the layout: a row's index there is also its index in the game component's
 * categories, while tests look things up by name. LoadDressup registers the builders once as the
 * scene "MainGame" and loads it; each load runs them again and replaces the rig, but keeps the
 * popups and store of the first. The scene's engine owns the objects, so pointers taken from a rig
 * before a reload must not be used after it.
 */
#include "DressupRig.h"

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/dressup/RESETScroll.h"
#include "game/services/ManagePopups.h"
#include "game/ui/StoreMangr.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {

using game::MainGameScript;

// Rows without an item container are left out, so a position in this list is not a row index in
// the wardrobe table. It is filled during static initialisation, so a static object in another
// source file must not rely on it being ready.
const std::vector<std::string> kCategories = [] {
    std::vector<std::string> names;
    for (const game::WardrobeCategory& row : game::WardrobeCategories()) {
        if (!row.container.empty()) names.emplace_back(row.container);
    }
    return names;
}();

namespace {
// Turns "dresses" into "Dresses". The cast to unsigned char is needed because std::toupper is
// undefined for negative char values.
std::string Capitalised(std::string s) {
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}
}  // namespace

// The lookup goes through the registry entry of the component's type, so a misspelt name fails
// here and not at compile time. The assertion only leaves this function; the calling test carries
// on.
void CallOp(MainGameScript& game, const std::string& op, int index) {
    const OpInfo* info = Registry::Of(typeid(MainGameScript))->Op(op);
    ASSERT_NE(info, nullptr) << op;
    info->call(game, ArgValue{index});
}

// The panel, its frame and the store button start hidden. Without the store button, both the
// service's field and the rig's pointer stay null.
PopupRig MakePopups(Engine& engine, bool withStoreButton) {
    PopupRig r;
    SceneObject* root = engine.CreateRoot("Popups");
    r.popups = root->AddComponent<game::ManagePopups>();
    r.panel = Make(engine, "Panel", root, false);
    r.heading = Add<Text>(engine, "Heading", r.panel);
    r.body = Add<Text>(engine, "Body", r.panel);
    r.upper = Add<Text>(engine, "Upper", r.panel);
    // Add has no argument for visibility, so the two extra texts are hidden through their objects.
    r.upper->object()->SetActive(false);
    r.lower = Add<Text>(engine, "Lower", r.panel);
    r.lower->object()->SetActive(false);
    r.frame = Make(engine, "Frame", r.panel, false);
    r.image = Add<UiImage>(engine, "Picture", r.frame);
    r.popups->popupPanel = r.panel;
    r.popups->heading = r.heading;
    r.popups->body = r.body;
    r.popups->upperBody = r.upper;
    r.popups->lowerBody = r.lower;
    r.popups->image = r.image;
    if (withStoreButton) {
        r.storeButton = Make(engine, "Store", r.panel, false);
        r.popups->storeButton = r.storeButton;
    }
    return r;
}

StoreRig MakeStore(Engine& engine) {
    StoreRig r;
    SceneObject* root = engine.CreateRoot("Store");
    r.store = root->AddComponent<game::StoreMangr>();
    r.panel = Make(engine, "StorePanel", root, false);
    r.store->storePanel = r.panel;
    return r;
}

// The builder runs for every instance. The price is captured by value, so each button starts with
// the price given here.
std::shared_ptr<TemplateAsset> AddItemButtonTemplate(CodeContent& content, int price) {
    return content.AddTemplate("ItemButton", [price](SceneObject* parent) {
        // A template builder is passed only the parent, so it takes the engine that is current
        // when it runs.
        Engine& engine = Engine::Current();
        SceneObject* root = engine.CreateObject("ItemButton", parent);
        root->AddComponent<UiImage>();
        auto* b = root->AddComponent<game::ItemButtonScript>();
        b->contentImage = Add<UiImage>(engine, "Content", root);
        b->applyButton = Add<Button>(engine, "Apply", root);
        b->showBuyPanelButton = Add<Button>(engine, "ShowBuy", root);
        // Made before the two buttons below, which use it as their parent.
        b->buyPanel = Make(engine, "BuyPanel", root);
        b->buyButton = Add<Button>(engine, "Buy", b->buyPanel.get());
        b->adButton = Add<Button>(engine, "Ad", b->buyPanel.get());
        b->lockImage = Make(engine, "Lock", root);  // shown, as the template's lock mark is
        b->priceText = Add<Text>(engine, "Price", root);
        b->objectPrice = price;
        return root;
    });
}

// The child index is the item number because MakeDressup creates items in ascending order. A
// category without a container makes at() throw.
SceneObject* DressupRig::Item(const std::string& category, int i) const {
    return containers.at(category)->GetChild(static_cast<size_t>(i));
}

// Works only for categories whose table row names buttons; others make at() throw. MakeDressup
// itself puts no children in these containers.
game::ItemButtonScript* DressupRig::Button(const std::string& category, int i) const {
    SceneObject* b = buttons.at(category)->GetChild(static_cast<size_t>(i));
    return b ? b->GetComponent<game::ItemButtonScript>() : nullptr;
}

DressupRig MakeDressup(Engine& engine, std::shared_ptr<TemplateAsset> buttonTemplate,
                       const DressupCatalogue& catalogue) {
    DressupRig r;
    SceneObject* root = engine.CreateRoot("Game");
    MainGameScript* g = r.game = root->AddComponent<MainGameScript>();
    g->buttonTemplate = std::move(buttonTemplate);
    g->lockedItemColor = {0.5f, 0.25f, 0.75f, 1};

    // Items, each a picture of its own name that shows on the character.
    SceneObject* character = Make(engine, "Character", root);
    for (const auto& category : kCategories) {
        SceneObject* c = Make(engine, Capitalised(category), character);
        for (int i = 0; i < catalogue.Count(category); ++i) {
            const std::string name = category + std::to_string(i);
            // Only item 0 of each category starts shown.
            SceneObject* item = Make(engine, name, c, i == 0);
            // Items are spread along x by number, so item 2 sits at (2, 1, 0) and a position tells
            // which item it belongs to.
            item->SetLocalPosition({static_cast<float>(i), 1, 0});
            item->AddComponent<SpriteRenderer>()->sprite = NamedSprite(name);
            auto* score = item->AddComponent<game::ItemScoreScript>();
            // Scores differ within a category: item 0 gives 10, item 2 gives 12.
            score->score = 10 + i;
            score->locked = catalogue.locked.count({category, i}) > 0;
        }
        // The row is found by container name, since kCategories skips rows and its positions do
        // not match the table's.
        for (size_t row = 0; row < game::WardrobeCategories().size(); ++row) {
            if (game::WardrobeCategories()[row].container == category) g->categories[row].container = c;
        }
        r.containers[category] = c;
    }
    // One tinted icon per shoe and per eye colour.
    auto icons = [&](const std::string& name, const std::string& category) {
        SceneObject* holder = Make(engine, name, root);
        for (int i = 0; i < catalogue.Count(category); ++i) {
            auto* icon = Add<SpriteRenderer>(engine, name + std::to_string(i), holder);
            icon->sprite = NamedSprite(name + std::to_string(i));
            // Red rises with the index, 0.1 for icon 0 and 0.3 for icon 2, so each icon keeps a
            // colour of its own to compare with.
            icon->color = {0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1};
        }
        return holder;
    };
    // The icons take their count from the same catalogue entry as the items, so icon i belongs to
    // item i.
    g->Parts(game::CategoryId::Shoes).icons = r.shoeIcons = icons("ShoeIcons", "shoes");
    g->Parts(game::CategoryId::Eyeballs).icons = r.eyeIcons = icons("EyeIcons", "eyeballs");

    // Category panels, the twelve lists (each Scroll/Viewport/{Items, Scrollbar}) and the exit prompt.
    SceneObject* ui = Make(engine, "UI", root);
    g->dressupCategories = Make(engine, "DressupCategories", ui);
    g->makeupCategories = Make(engine, "MakeupCategories", ui);
    g->gotoMakeupButton = Make(engine, "GotoMakeup", ui);
    g->gotoDressupButton = Make(engine, "GotoDressup", ui);
    g->exitPanel = Make(engine, "ExitPanel", ui, false);
    const std::span<const game::WardrobeCategory> table = game::WardrobeCategories();
    for (size_t c = 0; c < table.size(); ++c) {
        const std::string field(table[c].content);
        // Relies on each content field ending in the seven letters of "Content"; another ending
        // would give a wrong category key.
        const std::string category = field.substr(0, field.size() - 7);  // "dressesContent" -> "dresses"
        SceneObject* panel = Make(engine, Capitalised(field), ui);
        SceneObject* viewport = Make(engine, "Viewport", Make(engine, "Scroll", panel));
        game::CategoryParts& parts = g->categories[c];
        const bool buttoned = !table[c].buttons.empty();
        SceneObject* items = Make(engine, buttoned ? Capitalised(category) + "Buttons" : "Items", viewport);
        SceneObject* bar = Make(engine, "Scrollbar", viewport);
        // Starts at neither end, so a reset to 0 or 1 can be seen.
        bar->AddComponent<Scrollbar>()->value = 0.25f;
        bar->AddComponent<game::RESETScroll>();
        parts.content = panel;
        // Panels are keyed by the full field name, "dressesContent", but buttons by the short one,
        // "dresses".
        r.panels[field] = panel;
        if (buttoned) {
            parts.buttons = items;
            r.buttons[category] = items;
        }
    }

    SceneObject* camera = Make(engine, "Main Camera", root);
    camera->tag = "MainCamera";
    // Set back along z from the items, whose local z is 0.
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 5;
    g->mainCamera = r.camera = camera;

    SceneObject* fx = Make(engine, "Effects", root);
    for (size_t c = 0; c < table.size(); ++c) {
        for (size_t e = 0; e < table[c].effects.size(); ++e) {
            // An unnamed slot is skipped but still counted, so e stays the same slot in the table
            // and in the game's effects.
            if (table[c].effects[e].empty()) continue;
            const std::string field(table[c].effects[e]);
            auto* effect = Add<ParticleEffect>(engine, field, fx);
            effect->count = 1;  // one particle per play: the particle count tells the plays
            g->categories[c].effects[e] = effect;
            r.effects[field] = effect;
        }
    }
    // Has to follow the loop above, which creates this effect; operator[] would otherwise add a
    // null entry and the call would go through it.
    Make(engine, "Glow", r.effects["braceletsParticles"]->object(), false);

    SceneObject* header = Make(engine, "Header", ui);
    g->playerName = r.playerName = Add<Text>(engine, "PlayerName", header);
    g->oponentName = r.oponentName = Add<Text>(engine, "OponentName", header);
    g->playerAvatar = r.playerAvatar = Add<UiImage>(engine, "PlayerAvatar", header);
    g->oponentAvatar = r.oponentAvatar = Add<UiImage>(engine, "OponentAvatar", header);
    g->playerTag = Make(engine, "PlayerTag", header);
    g->oponentTag = Make(engine, "OponentTag", header);
    for (int i = 0; i < 6; ++i) r.avatars.push_back(NamedSprite("avatar" + std::to_string(i)));
    // The rig and the game share the same sprites, so a test can compare an avatar by identity.
    g->avatars = r.avatars;
    return r;
}

// The price is fixed by the first call, when the template is made. The catalogue and addToScene
// are read through this at every load, so changes to them show after a reload.
void DressupTest::LoadDressup() {
    if (!content.HasScene("MainGame")) {
        auto tmpl = AddItemButtonTemplate(content, price);
        AddScene("MainGame", [this, tmpl] {
            // Only the first load's services live on; later copies remove themselves.
            PopupRig p = MakePopups(engine);
            StoreRig s = MakeStore(engine);
            if (!popups.popups) popups = p;
            if (!store.store) store = s;
            // Comes before addToScene, which can therefore use the new rig.
            rig = MakeDressup(engine, tmpl, catalogue);
            if (addToScene) addToScene();
        });
    }
    LoadScene("MainGame");
}

// Calls the button directly, with no pointer input or hit test in between.
void DressupTest::Tap(vel::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Click();
}

}  // namespace vel::test
