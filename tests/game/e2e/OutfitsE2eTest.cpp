// Saved outfits and look codes across starts and data folders, driven by headless scripts.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "E2eFixture.h"
#include "game/capture/OutfitsPanel.h"
#include "game/dressup/MainGameScript.h"
#include "platform/io/Png.h"

namespace vel {
namespace {

// A `print object` line's component state holding `key`.
json StateWith(const json& printed, const char* key) {
    for (const auto& c : printed["detail"])
        if (c.contains("state") && c["state"].contains(key)) return c["state"];
    ADD_FAILURE() << "no " << key << " in " << printed.dump().substr(0, 300);
    return {};
}

TEST_F(E2e, AnOutfitSavedBeforeARestartIsWornInANewContestLeavingOutWhatIsLockedAgain) {
    Play("outfit_save.script", "MainGame");
    ASSERT_EQ(printed.size(), 2u);
    const json saved = StateWith(printed[0], "look.items");
    EXPECT_EQ(saved["look.items"][1], 3);  // the bought hairstyle
    // The list names a whole thumbnail, which is a PNG; nothing the gallery would list as a photo.
    std::ifstream list(work / "data" / "outfits.txt");
    std::string header, slot, code, thumbnail;
    list >> header >> header >> slot >> code >> thumbnail;
    EXPECT_EQ(slot, "1");
    EXPECT_EQ(code, StateWith(printed[1], "code")["code"]);
    Image picture;
    std::string error;
    EXPECT_TRUE(Png::DecodeFile(work / "data" / thumbnail, picture, error)) << error;
    EXPECT_LE(std::max(picture.width, picture.height), 240);
    // The thumbnail the second save replaced is gone; no photo the gallery would list was left.
    int thumbnails = 0;
    for (const auto& e : fs::directory_iterator(work / "data")) {
        EXPECT_NE(e.path().extension(), ".png") << e.path();
        thumbnails += e.path().extension() == ".thumb" ? 1 : 0;
    }
    EXPECT_EQ(thumbnails, 1);

    Play("outfit_wear.script", "MainGame");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(StateWith(printed[0], "look.items")["look.items"][0], 0);  // undone
}

TEST_F(E2e, ACodeCopiedInOneDataFolderAndTypedInAnotherGivesTheSameLook) {
    Play("code_copy.script", "MainGame");
    ASSERT_EQ(printed.size(), 2u);
    const std::string code = printed[0]["clipboard"];
    const json look = StateWith(printed[1], "look.items");
    ASSERT_EQ(code.size(), 15u);
    EXPECT_EQ(look["look.items"][2], 2);   // the shoes
    EXPECT_EQ(look["look.items"][11], 2);  // the lipstick

    fs::rename(work / "data", work / "friend-data");
    Session run(*this, "MainGame");
    ASSERT_EQ(run.Run("prefs-set-int FirstTime 1\nframes 2\ntap Canvas/LookControls/OutfitsButton\n"
                      "tap Canvas/OutfitsPanel/Card/CodeField\ntype " +
                      code.substr(0, 5) + " " + code.substr(5) +
                      "\ntap Canvas/OutfitsPanel/Card/WearCodeButton\n"
                      "expect active Canvas/OutfitsPanel false\nprint object GameManager\n"),
              0);
    std::istringstream out(run.out.str());
    std::string line;
    std::getline(out, line);
    const json there = StateWith(json::parse(line), "look.items");
    for (const char* key : {"look.items", "look.picked", "look.whole", "look.strength"})
        EXPECT_EQ(there[key], look[key]) << key;
    // Nothing of the friend's outfits came along: only the look.
    EXPECT_FALSE(fs::exists(work / "data" / "outfits.txt"));
}

TEST_F(E2e, AMistypedOrForeignCodeSaysWhyAndChangesNothing) {
    Session run(*this, "MainGame");
    // Each run of a script loads the scene afresh: the starting look, whose code this is.
    ASSERT_EQ(run.Run("prefs-set-int FirstTime 1\nframes 2\n"), 0);
    std::string good;
    {
        Engine::Scope scope(run.runtime.engine());
        good = game::LookCode::Encode(game::MainGameScript::instance->CurrentLook());
    }
    std::string beyond;
    {
        Engine::Scope scope(run.runtime.engine());
        game::Look far = game::MainGameScript::instance->CurrentLook();
        far.pieces[0].item = 20;  // a dress past the wardrobe's ten
        beyond = game::LookCode::Encode(far);
    }
    std::string typo = good;
    typo[3] = typo[3] == 'A' ? 'C' : 'A';
    struct Case {
        std::string code, message;
    };
    const Case cases[] = {
        {"", "Type a look code first."},
        {good + "2", "A look code has 15 letters and digits."},
        {"O" + good.substr(1), "Look codes have only letters and the digits 2 to 9 (no 0, 1, O, I or L)."},
        {typo, "That code has a typo: check each character and try again."},
        {game::LookCode::WithCheck("22222222222222"), "That code is not a look of this game."},
        {game::LookCode::WithCheck("YYYYYYYYYYYYYY"), "That code is not a look of this game."},
        {beyond, "That code names an item this wardrobe does not have."},
        {good.substr(0, 9), "A look code has 15 letters and digits."},
        {"\xC3\x84" + good.substr(1),
         "Look codes have only letters and the digits 2 to 9 (no 0, 1, O, I or L)."},
        {"'; DROP TABLE looks", "Look codes have only letters and the digits 2 to 9 (no 0, 1, O, I or L)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(
            run.Run("frames 2\ntap Canvas/LookControls/OutfitsButton\ntap "
                    "Canvas/OutfitsPanel/Card/CodeField\ntype " +
                    c.code +
                    "\ntap Canvas/OutfitsPanel/Card/WearCodeButton\nexpect active Canvas/OutfitsPanel true\n"
                    "expect text Canvas/OutfitsPanel/Card/Message " +
                    c.message + "\nexpect active Player/dresses/dress_01 true\n"),
            0);
        Engine::Scope scope(run.runtime.engine());
        EXPECT_EQ(game::LookCode::Encode(game::MainGameScript::instance->CurrentLook()), good);
    }  // A kept outfit whose code was damaged in the file says so when worn, and changes nothing either.
    std::ofstream(work / "data" / "outfits.txt") << "velmora-outfits 1\n0 " << typo << "\n";
    ASSERT_EQ(
        run.Run("frames 2\ntap Canvas/LookControls/OutfitsButton\ntap Canvas/OutfitsPanel/Card/WearButton\n"
                "expect text Canvas/OutfitsPanel/Card/Message That outfit could not be read.\n"
                "expect active Player/dresses/dress_01 true\n"),
        0);
}

// Script lines expecting the mark on `marked` (1 to 12; 0: on none) of a panel's twelve slots alone.
std::string ExpectMarked(const std::string& card, int marked) {
    std::string lines;
    for (int slot = 1; slot <= 12; ++slot) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d", slot);
        lines +=
            "expect active " + card + "/Slot" + name + "/Mark " + (slot == marked ? "true" : "false") + "\n";
    }
    return lines;
}

TEST_F(E2e, TheOutfitsPanelsMarkASlotOnlyOnceChosenOrKeepingAnOutfit) {
    const std::string game = "Canvas/OutfitsPanel/Card", gallery = "Canvas/GalleryPanel/OutfitsPanel/Card";
    const std::string openGallery =
        "prefs-set-int FirstTime 1\nprefs-set-string PlayerName Mia\nframes 2\n"
        "tap Canvas/MainPanel/GalleryButton\ntap Canvas/GalleryPanel/Card/OutfitsButton\n";
    struct Case {
        const char* scene;
        std::string script;
    };
    const Case cases[] = {
        // No outfit kept: neither panel marks a slot.
        {"MainMenu", openGallery + ExpectMarked(gallery, 0)},
        // The dress-up panel's save goes into the first slot and marks it; a tap marks the slot tapped,
        // empty or not.
        {"MainGame", "prefs-set-int FirstTime 1\nframes 2\ntap Canvas/LookControls/OutfitsButton\n" +
                         ExpectMarked(game, 0) + "tap " + game + "/SaveButton\nframes 3\nexpect text " +
                         game + "/Message Outfit 1 saved.\n" + ExpectMarked(game, 1) + "tap " + game +
                         "/Slot05\n" + ExpectMarked(game, 5)},
        // Kept in slot 1, the outfit is marked as either panel opens.
        {"MainMenu", openGallery + ExpectMarked(gallery, 1)},
        {"MainGame", "prefs-set-int FirstTime 1\nframes 2\ntap Canvas/LookControls/OutfitsButton\n" +
                         ExpectMarked(game, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Session run(*this, c.scene);
        ASSERT_EQ(run.Run(c.script), 0);
    }
}

}  // namespace
}  // namespace vel
