// The dress-up scene as the player sees it: the doll whole from head to feet above the bottom row, and
// with an item list open, the items of its category clear of the list and of the category column; the
// contest header under the exit prompt's veil; the speech bubbles of the result clear of the crown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "E2eFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

// Where a world picture is on the screen (pixels, y down).
Rect OnScreen(const SpriteRenderer& look) {
    const CameraView view = Camera::MainView();
    const Rect w = look.WorldRect();
    const Vec2 a = view.WorldToScreen({w.x, w.y + w.h}), b = view.WorldToScreen({w.x + w.w, w.y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The screen rectangles of every shown picture of a container's items.
std::vector<Rect> ShownItems(Engine& engine, const std::string& container) {
    std::vector<Rect> out;
    SceneObject* c = engine.Find("Player/" + container);
    EXPECT_NE(c, nullptr) << container;
    if (!c) return out;
    for (const auto& item : c->children()) {
        auto* look = item->GetComponent<SpriteRenderer>();
        if (item->activeInHierarchy() && look && look->sprite) out.push_back(OnScreen(*look));
    }
    return out;
}

TEST_F(E2e, TheDollStandsWholeAboveTheBottomRowAndStepsAsideForAnOpenList) {
    Session run(*this, "MainGame");
    ASSERT_EQ(run.Run("prefs-set-int FirstTime 1\nframes 2\nexpect scene MainGame\n"), 0);
    Engine& engine = run.runtime.engine();
    Engine::Scope scope(engine);
    UiSystem::Layout();
    const float bottomRow = ScreenRectOf(engine, "Canvas/BackgroundButtons").y;
    ASSERT_GT(bottomRow, 1000);
    for (const char* part : {"shoes", "dresses", "hair"}) {
        for (const Rect& r : ShownItems(engine, part)) {
            EXPECT_GE(r.y, 0) << part;
            EXPECT_LE(r.y + r.h, bottomRow) << part << " reaches below the bottom row";
        }
    }

    struct List {
        const char* button;
        const char* panel;
        const char* container;
    };
    for (const List& l :
         {List{"BagsButton", "BagsContent", "bags"}, List{"ShoesButton", "ShoesContent", "shoes"},
          List{"NecklacesButton", "NecklacesContent", "necklaces"}, List{"HairButton", "HairContent", "hair"},
          List{"DressesButton", "DressesContent", "dresses"},
          List{"HeadbandsButton", "HeadbandsContent", "headbands"}}) {
        SCOPED_TRACE(l.container);
        ASSERT_EQ(run.Run(std::string("tap Canvas/DressupCategories/") + l.button + "\nwait 1\n"), 0);
        UiSystem::Layout();
        const Rect list = ScreenRectOf(engine, std::string("Canvas/") + l.panel);
        const Rect column = ScreenRectOf(engine, "Canvas/DressupCategories");
        for (const Rect& r : ShownItems(engine, l.container)) {
            EXPECT_LE(r.x + r.w, list.x) << "under the open list";
            EXPECT_GE(r.x, column.x + column.w) << "under the category column";
        }
    }
}

TEST_F(E2e, TheHeaderDimsUnderTheExitPromptAndNoBubbleCoversTheCrown) {
    for (const char* scene : {"MainGame", "GameTutorial"}) {
        SCOPED_TRACE(scene);
        Session run(*this, scene);
        ASSERT_EQ(run.Run("prefs-set-int FirstTime 1\nframes 2\n"), 0);
        Engine& engine = run.runtime.engine();
        Engine::Scope scope(engine);
        // The exit prompt's veil is drawn over the header: its canvas comes later.
        auto* header = engine.Find("HeaderCanvas")->GetComponent<Canvas>();
        auto* prompt = engine.Find("Canvas")->GetComponent<Canvas>();
        ASSERT_TRUE(header && prompt && engine.Find("Canvas/ExitPanel"));
        EXPECT_LT(header->sortingOrder, prompt->sortingOrder);

        engine.Find("ContestEffects/WinnerEffect")->SetActive(true);
        engine.Find("ResultCanvas/CompletePanel")->SetActive(true);
        const std::string bubbles[] = {"PlayerWinDialogue", "OpponentWinDialogue", "PlayerDialogue",
                                       "OpponentDialogue"};
        for (const std::string& b : bubbles) engine.Find("ResultCanvas/CompletePanel/" + b)->SetActive(true);
        UiSystem::Layout();
        const Rect crown =
            OnScreen(*engine.Find("ContestEffects/WinnerEffect/Crown")->GetComponent<SpriteRenderer>());
        for (const std::string& b : bubbles) {
            const Rect r = ScreenRectOf(engine, "ResultCanvas/CompletePanel/" + b);
            const bool apart = r.x + r.w <= crown.x || crown.x + crown.w <= r.x || r.y + r.h <= crown.y ||
                               crown.y + crown.h <= r.y;
            EXPECT_TRUE(apart) << b << " covers the crown";
        }
    }
}

// Every text shown under `o` that is drawn wider than its box (a line that does not wrap, or a word
// longer than the box), with both widths.
void OverflowingLines(SceneObject& o, std::vector<std::string>& out) {
    if (!o.activeInHierarchy()) return;
    auto* text = o.GetComponent<Text>();
    if (text && text->enabled() && !text->ShownText().empty()) {
        const float drawn = text->DrawnSize().x, box = text->screenRect().w;
        if (drawn > box + 1)
            out.push_back(o.Path() + " \"" + text->ShownText() + "\" " + std::to_string(drawn) + " > " +
                          std::to_string(box));
    }
    for (const auto& child : o.children()) OverflowingLines(*child, out);
}

TEST_F(E2e, NoTextRunsOutOfItsBoxOnTheOutfitsPanels) {
    // A saved outfit's code is the widest text the panels show, in both scenes that have them; the
    // widest letters of the code's alphabet stand in for the one the seed gives.
    struct Run {
        const char* scene;
        const char* script;
        const char* code;
    };
    const Run runs[] = {{"MainGame",
                         "prefs-set-int FirstTime 1\nframes 2\ntap Canvas/LookControls/OutfitsButton\n"
                         "tap Canvas/OutfitsPanel/Card/SaveButton\nframes 3\n",
                         "Canvas/OutfitsPanel/Card/Code"},
                        {"MainMenu",
                         "prefs-set-int FirstTime 1\nprefs-set-string PlayerName Mia\nframes 2\n"
                         "tap Canvas/MainPanel/GalleryButton\ntap Canvas/GalleryPanel/Card/OutfitsButton\n"
                         "tap Canvas/GalleryPanel/OutfitsPanel/Card/Slot01\nframes 2\n",
                         "Canvas/GalleryPanel/OutfitsPanel/Card/Code"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.scene);
        Session run(*this, r.scene);
        ASSERT_EQ(run.Run(r.script), 0);
        Engine& engine = run.runtime.engine();
        Engine::Scope scope(engine);
        SceneObject* code = engine.Find(r.code);
        ASSERT_NE(code, nullptr);
        EXPECT_FALSE(code->GetComponent<Text>()->ShownText().empty()) << "no code shown";
        code->GetComponent<Text>()->SetPlainText("MWMWMWMWMWMWMWM");
        UiSystem::Layout();
        std::vector<std::string> overflowing;
        for (const auto& root : engine.SceneRoots()) OverflowingLines(*root, overflowing);
        for (const auto& root : engine.PersistentRoots()) OverflowingLines(*root, overflowing);
        EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
    }
}
}  // namespace
}  // namespace vel
