/*
 * Drives the popup through its static ShowPopup forms and checks the layout, texts, store button
 * and sounds that result. Loading a scene builds a popup rig and a store rig; the fixture
 * remembers the first pair, and the tests read those objects after the static calls. The popup and
 * the store outlive the scene they came from, so a second scene's copies have to disappear. Sounds
 * are compared as an ordered list, which is why tests drain it with TakeSounds before the part
 * they measure.
 */
#include <gtest/gtest.h>

#include "game/services/ManagePopups.h"
#include "game/support/DressupRig.h"
#include "game/ui/StoreMangr.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::ManagePopups;

class PopupsTest : public GameTest {
  protected:
    // Two scenes that each carry their own popup and store objects.
    void SetUp() override {
        for (const char* scene : {"MainMenu", "MainGame"}) {
            AddScene(scene, [this] {
                PopupRig p = MakePopups(engine, withStoreButton);
                StoreRig s = MakeStore(engine);
                // Loading the second scene runs this builder again. Keeping the first rig matters
                // because its objects are the ones that survive; overwriting it would leave the
                // tests looking at copies that remove themselves.
                if (!popups.popups) {
                    popups = p;
                    store = s;
                }
            });
        }
    }
    // The layout: which of body, upper, lower and picture frame show.
    std::vector<bool> Layout() const {
        // The order here has to match kPlain and kPicture, which are compared with it position by
        // position: body, upper, lower, frame.
        return {popups.body->object()->activeSelf(), popups.upper->object()->activeSelf(),
                popups.lower->object()->activeSelf(), popups.frame->activeSelf()};
    }
    const std::vector<bool> kPlain{true, false, false, false};
    const std::vector<bool> kPicture{false, true, true, true};

    // Read when the scene is built, so a test that wants no store button must clear it before
    // LoadScene; later changes have no effect on the rig already made.
    bool withStoreButton = true;
    PopupRig popups;
    StoreRig store;
};

TEST_F(PopupsTest, TheStoreButtonShowsOnlyWhenAFormAsksForIt) {
    LoadScene("MainMenu");
    auto picture = NamedSprite("dress");
    // Drops whatever was played while loading, so the list checked at the end starts with the
    // first ShowPopup.
    TakeSounds();
    ManagePopups::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.",
                            true);
    EXPECT_TRUE(popups.panel->activeSelf());
    EXPECT_TRUE(popups.storeButton->activeSelf());
    // HidePopup stands for the close button and adds a "button" sound. The two closes in this test
    // account for the two "button" entries in the final list.
    popups.popups->HidePopup();
    EXPECT_FALSE(popups.panel->activeSelf());

    ManagePopups::ShowPopup("Purchased", "What a choice!", "Item Unlocked!", picture);
    EXPECT_EQ(Layout(), kPicture);
    EXPECT_TRUE(popups.storeButton->activeSelf());  // the picture form leaves it as it was
    EXPECT_EQ(popups.image->sprite, picture);
    EXPECT_EQ(popups.upper->ShownText(), "What a choice!");
    EXPECT_EQ(popups.lower->ShownText(), "Item Unlocked!");
    popups.popups->HidePopup();

    // The form without a picture or a store request must undo both leftovers: the store button
    // still on from the first popup and the picture layout from the second.
    ManagePopups::ShowPopup("Deleted", "Screenshot Has Been Deleted!");
    EXPECT_FALSE(popups.storeButton->activeSelf());
    EXPECT_EQ(Layout(), kPlain);  // closed with the close button, the picture layout is gone
    EXPECT_EQ(popups.heading->ShownText(), "Deleted");
    EXPECT_EQ(popups.body->ShownText(), "Screenshot Has Been Deleted!");

    // Every form plays the popup sound, the close button the button sound.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"popup", "button", "popup", "button", "popup"}));
}

TEST_F(PopupsTest, TheBodyFormKeepsTheLastHeading) {
    LoadScene("MainMenu");
    ManagePopups::ShowPopup("Reward", "You Earned 500 Coins for Free");
    // The one-argument form sets the body and leaves the heading alone, so "Reward" from the call
    // before is still there.
    ManagePopups::ShowPopup("Something else");
    EXPECT_EQ(popups.heading->ShownText(), "Reward");
    EXPECT_EQ(popups.body->ShownText(), "Something else");
    EXPECT_TRUE(popups.panel->activeSelf());
}

TEST_F(PopupsTest, TextsShowExactlyAsGiven) {
    LoadScene("MainMenu");
    // Tags, an ampersand and a line break with spaces around it are all things a text component
    // might interpret, trim or escape; the shown text has to equal the input character for
    // character.
    const std::string greeting =
        "Welcome <i>Ann</i> & co, \n Hope you enjoy the game. Lets be a part of Velmora";
    ManagePopups::ShowPopup("Greetings", greeting);
    EXPECT_EQ(popups.body->ShownText(), greeting);
}

TEST_F(PopupsTest, TheHeadingAndBodyFormWorksWithoutAStoreButton) {
    withStoreButton = false;
    LoadScene("MainMenu");
    ManagePopups::ShowPopup("Invalid Input", "Please enter valid name.");
    EXPECT_TRUE(popups.panel->activeSelf());
    EXPECT_EQ(popups.body->ShownText(), "Please enter valid name.");
}

TEST_F(PopupsTest, OpenStoreClosesThePopupAndOpensTheStoreWithOneSound) {
    LoadScene("MainGame");
    ManagePopups::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.",
                            true);
    // Discards the sound of showing the popup. What remains is OpenStore's own: one "popup", with
    // no "button" for the popup it closes.
    TakeSounds();
    popups.popups->OpenStore();
    EXPECT_FALSE(popups.panel->activeSelf());
    EXPECT_TRUE(store.panel->activeSelf());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"popup"});
}

TEST_F(PopupsTest, TheFirstPopupObjectSurvivesSceneChangesAndLaterCopiesGo) {
    LoadScene("MainMenu");
    Step();
    LoadScene("MainGame");
    Step();  // the copy removes itself at the end of its first frame
    EXPECT_EQ(ManagePopups::Instance(), popups.popups);
    EXPECT_EQ(engine.PersistentRoots().size(), 3u);  // audio, popups, store
    size_t sceneCopies = 0;
    // The comparison adds 1 for a root that carries a ManagePopups and 0 otherwise, so the sum
    // counts copies left in the scene.
    for (const auto& root : engine.SceneRoots()) sceneCopies += root->GetComponent<ManagePopups>() != nullptr;
    EXPECT_EQ(sceneCopies, 0u);

    // The static form must still reach the surviving object after the scene change, not the copy
    // that has gone.
    ManagePopups::ShowPopup("Reward", "You Earned 500 Coins for Free");
    EXPECT_TRUE(popups.panel->activeSelf());
    EXPECT_EQ(popups.body->ShownText(), "You Earned 500 Coins for Free");
}

TEST_F(PopupsTest, WithoutAPopupObjectTheFormsOnlyLogAnError) {
    // No scene is loaded in this test, so no popup object has registered itself. Both the plain
    // and the picture form must return without a crash and without a sound.
    TakeSounds();
    ManagePopups::ShowPopup("Reward", "You Earned 500 Coins for Free");
    ManagePopups::ShowPopup("Purchased", "Great choice!", "Item Unlocked!", nullptr);
    EXPECT_TRUE(Log::Contains("ShowPopup: no popup panel is registered"));
    EXPECT_TRUE(TakeSounds().empty());
}

}  // namespace
}  // namespace vel::test
