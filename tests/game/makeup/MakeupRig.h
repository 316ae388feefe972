#pragma once

// The dress-up scene with its make-up parts: the scratch canvas and its layers, face areas, and a
// strip of make-up tools in a clipped list, driven through the input system. Screen and world are tied
// by a fixed mapping: world = screen / 100, y up from the bottom of the 1080 x 1920 screen.

#include "game/makeup/DraggingUIElement.h"
#include "game/support/DressupRig.h"
#include "platform/input/InputSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace vel::game {
class Scratch;
}

namespace vel::test {

class MakeupTest : public DressupTest {
  protected:
    // Screen points of the face areas.
    static constexpr Vec2 kLips{540, 720};
    static constexpr Vec2 kBrows{540, 520};
    static constexpr Vec2 kLashes{540, 620};
    static constexpr Vec2 kCheek{400, 1020};
    static constexpr Vec2 kNowhere{900, 300};

    MakeupTest();
    void TearDown() override;

    // A tool of `kind` for shade `index`, the `slot`-th of the strip. Call with the batch open.
    game::DraggingUIElement* AddTool(game::Tooltype kind, int index, int slot, bool withTip = true);
    // Loads the scene; `tools` adds the tools (the canvas and the face come with every load).
    void LoadMakeup(std::function<void()> tools);
    // The canvas, face areas and tool strip, after the dress-up rig; call with the batch open.
    void BuildMakeup(const std::function<void()>& tools);

    // The pointer, as a player's finger: pressing on a tool's tip, moving, letting go.
    Vec2 TipOf(game::DraggingUIElement* tool) const;
    void PressTip(game::DraggingUIElement* tool);
    void MoveTo(Vec2 screen, int frames = 1);
    void Release();

    SpriteRenderer* Look(const std::string& category, int i) const;
    size_t Pieces() const;  // all four layers

    InputSystem input;
    std::shared_ptr<TemplateAsset> piece;
    game::Scratch* canvas = nullptr;
    SceneObject* strip = nullptr;
    SceneObject* lips = nullptr;
};

}  // namespace vel::test
