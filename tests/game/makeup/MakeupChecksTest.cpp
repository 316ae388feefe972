/*
 * Runs the content checks over a small make-up scene, first intact and then with one fault at a
 * time. Check builds the parts inside an open batch, applies the fault, gathers the messages of
 * the canvas and of both tools, and throws the scene away. The table test wants exactly one
 * message per fault, so a fault that sets off a second check fails just as one that goes unnoticed
 * does.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "MakeupRig.h"
#include "game/makeup/Scratch.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace vel::test {
namespace {

using game::DraggingUIElement;
using game::Scratch;
using game::Tooltype;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The content check builds the scene without running it: build the make-up parts, break one thing,
// and read what the canvas's and the tools' checks report.
class MakeupChecksTest : public MakeupTest {
  protected:
    std::vector<std::string> Check(const std::function<void()>& breakIt) {
        engine.BeginBatch();
        rig = MakeDressup(engine, AddItemButtonTemplate(content, 100), catalogue);
        std::vector<DraggingUIElement*> tools;
        BuildMakeup([&] {
            // Shade 2 is the last of the three lipsticks, so the intact scene already stands at
            // the edge of the allowed range.
            tools.push_back(AddTool(Tooltype::Lipstick, 2, 0));
            tools.push_back(AddTool(Tooltype::Blushes, 0, 1));
        });
        tool = tools.front();
        breakIt();
        std::vector<std::string> messages = CheckMessages(*canvas);
        for (DraggingUIElement* t : tools) {
            auto more = CheckMessages(*t);
            messages.insert(messages.end(), more.begin(), more.end());
        }
        // Once the scene is cleared, tool, canvas and lips must not be used until the next Check
        // has built them anew.
        engine.DiscardBatch();
        engine.ClearScene();
        return messages;
    }
    DraggingUIElement* tool = nullptr;
};

TEST_F(MakeupChecksTest, AWellMadeSceneHasNothingToReport) {
    EXPECT_THAT(Check([] {}), IsEmpty());
}

TEST_F(MakeupChecksTest, EachBrokenExpectationIsReported) {
    struct Case {
        const char* fault;
        std::function<void()> breakIt;
        const char* message;
    };
    // The lambdas capture this and not the pointers, because Check gives tool, canvas and lips new
    // values after the table has been made.
    const Case cases[] = {
        {"a tool without a tip", [this] { engine.DestroyImmediate(tool->Tip()); }, "has no tip"},
        {"a shade past the kind's array", [this] { tool->toolIndex = 3; },
         "toolIndex 3 is outside the Lipsticks array (3 items)"},
        {"a negative shade", [this] { tool->toolIndex = -1; }, "toolIndex -1 is outside"},
        {"a blush area with no sprite",
         [this] {
             SceneObject* o = engine.CreateObject("Cheek", canvas->object());
             o->tag = "Blushes";
             o->AddComponent<CircleCollider2D>();
         },
         "the Blushes area Makeup/Cheek needs a SpriteRenderer"},
        {"no lips area", [this] { lips->tag = "Face"; }, "no collider is tagged \"Lipstick\""},
        {"no template", [this] { canvas->mask = nullptr; }, "mask is not set"},
        {"a layer missing", [this] { canvas->eyebrowsParent = nullptr; }, "eyebrowsParent is not set"},
        {"two layers in one", [this] { canvas->blushesParent = canvas->lipstickParent; },
         "blushesParent is the same object as lipstickParent"},
        {"a second canvas", [this] { engine.CreateRoot("Another")->AddComponent<Scratch>(); },
         "the scene has 2 Scratch canvases"},
        {"a button choosing an unknown layer",
         [this] {
             // "Lipstick" is the tag of the lips area, but SelectParent does not take it as a
             // layer name.
             auto* b = engine.CreateObject("Clear", strip)->AddComponent<Button>();
             const TypeInfo* type = Registry::Find("Scratch");
             b->onClick.bindings.push_back(
                 {canvas->object(), type, type->Op("SelectParent"), std::string("Lipstick"), ""});
         },
         "calls SelectParent with \"Lipstick\", which is no layer"},
        {"a tool nobody presses",
         [this] { tool->object()->GetComponent<PointerEvents>()->onPointerDown.bindings.clear(); },
         "needs a PointerEvents whose pointer-down calls OnPointerDownMan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto messages = Check(c.breakIt);
        // An assertion, because messages[0] is read next; when it fails, the cases after it are
        // not run.
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_THAT(messages[0], HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace vel::test
