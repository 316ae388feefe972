#pragma once

#include <memory>
#include <string>

#include "game/makeup/ToolKind.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel::game {

// The make-up brush: while `canDraw` is set, one mask piece a frame is made from the `mask` template
// at the screen point of `targetPosition` (the held tool's tip) and filed under the parent of the
// active layer. Masked make-up items show only inside the pieces, so the shade appears along the path
// the player rubs. The pieces stay until a clearing operation removes them or the scene unloads.
class Scratch : public Component {
  public:
    static void Describe(Schema<Scratch>& s);

    // The canvas of the current scene; reads null once its scene is unloaded.
    static inline EngineRef<Scratch> instance;

    std::shared_ptr<TemplateAsset> mask;  // the piece: a sprite mask, the brush's footprint
    Ref<SceneObject> targetPosition;      // painted at; its position is in screen units
    Ref<SceneObject> lipstickParent, eyelashesParent, eyebrowsParent, blushesParent;
    bool canDraw = false;
    // The active layer: after SelectParent exactly one is set.
    bool lipstick = false, eyelashes = false, eyebrows = false, blushes = false;

    void OnStart() override;
    void OnUpdate() override;

    void ActivateTool(SceneObject* tool);
    // Makes the layer of `kind` the active one.
    void SelectLayer(Tooltype kind);
    // Whether the layer of `kind` is active.
    bool Paints(Tooltype kind) const;
    // The layer by its name: "Lipsticks", "Eyelashes", "Eyebrows" or "Blushes" (exactly); any other name
    // changes nothing.
    void SelectParent(const std::string& name);
    // Clears the pieces of the active layer only.
    void DeleteAllChildren();
    // Clears the pieces of all four layers, whatever the flags.
    void DeleteAllChildrenUnconditionally();

    void Inspect(StateReport& out) const override;

  private:
    static void DescribeChecks(Schema<Scratch>& s);
    // The parent a new piece goes under: the first set flag's, in the order lipstick, eyelashes,
    // eyebrows, blushes; null when none is set.
    SceneObject* PaintParent() const;
    void Paint();

    bool warnedNoTarget_ = false;
    bool warnedNoMask_ = false;
};

// Removes every child of `parent` (with all it holds) at once. The children are gathered first, so
// removing them cannot make the walk skip any.
void RemoveChildren(SceneObject* parent);

}  // namespace vel::game
