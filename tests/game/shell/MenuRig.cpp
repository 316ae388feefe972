/*
 * Builds the menu scene in code and gives the menu tests their tools for loading it, running
 * frames and reading what is shown. The MenuTest constructor registers scene builders, and loading
 * "MainMenu" runs one that calls MakeMenu and replaces `rig`. Tests therefore set preferences
 * before LoadMenu, and read `rig` or change the menu's fields after it.
 */
#include "MenuRig.h"

#include "game/shell/MenuScript.h"
#include "platform/core/Asset.h"
#include "platform/render/Draw.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {

MenuRig MakeMenu(Engine& engine, const std::string& names) {
    MenuRig r;
    SceneObject* root = engine.CreateRoot("Menu");
    auto* m = root->AddComponent<game::MenuScript>();
    r.menu = m;
    // The last argument is whether the object starts shown. The login panel starts hidden, so a
    // test that finds it shown knows the menu opened it.
    m->loginPanel = Make(engine, "Login", root, false);
    r.field = Add<InputField>(engine, "Field", m->loginPanel.get());
    r.field->textComponent = Add<Text>(engine, "Text", r.field->object());
    // "Ann <b>x</b>", a name used in the profile tests, is exactly 12 characters long.
    r.field->characterLimit = 12;
    m->playerName = r.field;
    for (int i = 0; i < 6; ++i) {
        auto* holder = Add<UiImage>(engine, "Avatar" + std::to_string(i), m->loginPanel.get());
        holder->sprite = NamedSprite("avatar" + std::to_string(i));
        // The rig and the menu get the markers in the same order, so an index from Shown is also
        // the avatar's number.
        r.markers.push_back(Make(engine, "Marker", holder->object(), false));
        m->avatarSelections.emplace_back(r.markers.back());
    }
    // Starts shown, so its absence for a new player is the menu's doing.
    r.badge = Make(engine, "Badge", root);
    m->loggedAvatar = Add<UiImage>(engine, "Avatar", r.badge);
    m->loggedName = Add<Text>(engine, "Name", r.badge);
    m->cashHolder = Add<Text>(engine, "Cash", root);
    m->logoLightsOne = Make(engine, "LightsOne", root);
    m->logoLightsTwo = Make(engine, "LightsTwo", root);
    r.names = std::make_shared<TextAsset>();
    r.names->name = "text/names.txt";
    r.names->text = names;
    // Shared with the rig, so a test can change the names' text after the scene is built.
    m->namesText = r.names;
    m->mainmenuPanel = Make(engine, "MainPanel", root);
    m->galleryPanel = Make(engine, "Gallery", root, false);
    m->loadingPanel = Make(engine, "Loading", root, false);
    m->privacyPanel = Make(engine, "Privacy", root, false);
    m->privacyOptionsButton = Make(engine, "PrivacyOptions", m->privacyPanel.get());

    m->matchMakingPanel = Make(engine, "Matchmaking", root, false);
    SceneObject* mm = m->matchMakingPanel.get();
    for (int i = 0; i < 6; ++i) {
        r.frames.push_back(Make(engine, "Frame" + std::to_string(i), mm, i == 0));
        m->opponentSelections.emplace_back(r.frames.back());
    }
    m->playernameMatchMaking = Add<Text>(engine, "PlayerName", mm);
    m->opponentNameMatchMaking = Add<Text>(engine, "OpponentName", mm);
    m->playerAvatar = Add<UiImage>(engine, "PlayerAvatar", mm);
    m->opponentAvatarMatchMaking = Add<UiImage>(engine, "OpponentAvatar", mm);
    m->opponentAvatarMatchMaking->object()->SetActive(false);
    m->statusText = Add<Text>(engine, "Status", mm);
    m->statusText->text = "Finding an opponent...";
    m->timeText = Add<Text>(engine, "Time", mm);
    // Has to start hidden: tests wait for this button to appear as the end of the countdown.
    m->StartButton = Make(engine, "Start", mm, false);
    m->versusPanel = Make(engine, "Versus", root, false);
    SceneObject* vs = m->versusPanel.get();
    m->opponentNameVersusPanel = Add<Text>(engine, "OpponentName", vs);
    m->playerNameVersusPanel = Add<Text>(engine, "PlayerName", vs);
    m->opponentAvatarVersusPanel = Add<UiImage>(engine, "OpponentAvatar", vs);
    m->playerAvatarVersusPanel = Add<UiImage>(engine, "PlayerAvatar", vs);
    return r;
}

MenuTest::MenuTest() {
    AddScene("MainMenu", [this] {
        PopupRig p = MakePopups(engine);
        StoreRig s = MakeStore(engine);
        // The first popups and store are kept across reloads, while `rig` follows the newest menu.
        if (!popups.popups) popups = p;
        if (!store.store) store = s;
        rig = MakeMenu(engine, namesText);
    });
    auto tmpl = AddItemButtonTemplate(content, 100);
    AddScene("MainGame", [this, tmpl] { dressup = MakeDressup(engine, tmpl, DressupCatalogue{}); });
    // Empty, since the tests look just at the name of the active scene.
    AddScene("GameTutorial", [] {});
}

void MenuTest::LoadMenu() {
    LoadScene("MainMenu");
    Step();
}

// Tests `done` before stepping, so a condition that already holds gives 0. At the limit it records
// a failure and still returns, so the calling test goes on.
double MenuTest::StepUntil(const std::function<bool()>& done, double limit) {
    int frames = 0;
    while (!done() && frames < static_cast<int>(limit / kFrame)) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(done()) << "not within " << limit << " s";
    return frames * kFrame;
}

int MenuTest::Shown(const std::vector<SceneObject*>& objects) {
    int shown = -1;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Looks at the object's own flag and not its parents', so a marker counts even while the
        // login panel around it is hidden.
        if (!objects[i]->activeSelf()) continue;
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
    }
    return shown;
}

std::string MenuTest::PictureName(const UiImage* image) {
    // A missing image or sprite gives a readable mismatch instead of a null access.
    return image && image->sprite ? image->sprite->name : std::string("(none)");
}

}  // namespace vel::test
