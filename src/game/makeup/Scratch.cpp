/*
 * Stamps mask pieces along a tool's path while drawing is on, and clears them again. ActivateTool
 * sets the point to follow and SelectLayer the layer; once canDraw is set, OnUpdate has Paint turn
 * that screen point into a world point and file a new piece under the parent PaintParent gives.
 * The four layer flags are shared state: SelectLayer writes them, and painting and
 * DeleteAllChildren read them. Both delete operations clear through RemoveChildren.
 */
#include "game/makeup/Scratch.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ScreenWorld.h"

namespace vel::game {

void Scratch::Describe(Schema<Scratch>& s) {
    // targetPosition is not required in the scene because ActivateTool sets it while the game
    // runs. The operation names below are what scene bindings use, and the content check looks for
    // "SelectParent" by that text.
    s.Field("mask", &Scratch::mask)
        .Required()
        .Field("targetPosition", &Scratch::targetPosition)
        .Field("lipstickParent", &Scratch::lipstickParent)
        .Required()
        .Field("eyelashesParent", &Scratch::eyelashesParent)
        .Required()
        .Field("eyebrowsParent", &Scratch::eyebrowsParent)
        .Required()
        .Field("blushesParent", &Scratch::blushesParent)
        .Required()
        .Field("canDraw", &Scratch::canDraw)
        .Field("lipstick", &Scratch::lipstick)
        .Field("eyelashes", &Scratch::eyelashes)
        .Field("eyebrows", &Scratch::eyebrows)
        .Field("blushes", &Scratch::blushes)
        .Op("ActivateTool", &Scratch::ActivateTool)
        .Op("SelectParent", &Scratch::SelectParent)
        .Op("DeleteAllChildren", &Scratch::DeleteAllChildren)
        .Op("DeleteAllChildrenUnconditionally", &Scratch::DeleteAllChildrenUnconditionally);
    DescribeChecks(s);
}
VEL_REGISTER(Scratch);

void Scratch::OnStart() {
    // A canvas of an unloaded scene reads as null, so the next scene's canvas takes its place.
    instance.Claim(this);
}

void Scratch::OnUpdate() {
    if (canDraw) Paint();
}

void Scratch::Paint() {
    // Paint runs every frame while canDraw is set, so the flag keeps a missing target to one log
    // line; nothing here resets it.
    if (!targetPosition) {
        if (!warnedNoTarget_) Log::Error("Scratch: asked to paint with no targetPosition set");
        warnedNoTarget_ = true;
        return;
    }
    if (!mask) {
        if (!warnedNoMask_) Log::Error("Scratch: asked to paint with no mask template set");
        warnedNoMask_ = true;
        return;
    }
    const Vec2 world = ScreenWorld::ToWorld(targetPosition->position().xy());
    // Made under its layer and placed in world units: the same as making it at the top level and
    // attaching it with its world position kept.
    SceneObject* piece = Engine::Current().Instantiate(*mask, PaintParent());
    // Shares its flag with the missing-mask case, so whichever of the two comes first is the only
    // one logged.
    if (!piece) {
        if (!warnedNoMask_) Log::Error("Scratch: the mask template " + mask->name + " made nothing");
        warnedNoMask_ = true;
        return;
    }
    piece->SetPosition({world.x, world.y, 0});
}

// This order matters only if several flags are set: with eyelashes and blushes both on, pieces go
// under eyelashesParent while DeleteAllChildren clears blushesParent. Going through SelectLayer
// keeps a single flag set.
SceneObject* Scratch::PaintParent() const {
    if (lipstick) return lipstickParent.get();
    if (eyelashes) return eyelashesParent.get();
    if (eyebrows) return eyebrowsParent.get();
    if (blushes) return blushesParent.get();
    return nullptr;
}

void Scratch::ActivateTool(SceneObject* tool) {
    targetPosition = tool;
}

// Assigns all four flags, so choosing one layer also switches the others off.
void Scratch::SelectLayer(Tooltype kind) {
    lipstick = kind == Tooltype::Lipstick;
    eyelashes = kind == Tooltype::Eyelashes;
    eyebrows = kind == Tooltype::Eyebrows;
    blushes = kind == Tooltype::Blushes;
}

bool Scratch::Paints(Tooltype kind) const {
    switch (kind) {
        case Tooltype::Lipstick:
            return lipstick;
        case Tooltype::Eyelashes:
            return eyelashes;
        case Tooltype::Eyebrows:
            return eyebrows;
        case Tooltype::Blushes:
            return blushes;
    }
    return false;
}

void Scratch::SelectParent(const std::string& name) {
    for (const ToolKind& k : kToolKinds) {
        // Compares with the layer name, not the kind's name: "Lipsticks" matches, while "Lipstick"
        // matches nothing and leaves the flags alone.
        if (name == k.layer) {
            SelectLayer(k.kind);
            return;
        }
    }
}

void Scratch::DeleteAllChildren() {
    // Its own order, which differs from painting's: blushes come second here.
    if (lipstick)
        RemoveChildren(lipstickParent.get());
    else if (blushes)
        RemoveChildren(blushesParent.get());
    else if (eyelashes)
        RemoveChildren(eyelashesParent.get());
    else if (eyebrows)
        RemoveChildren(eyebrowsParent.get());
}

// Works even when no flag is set, a case in which DeleteAllChildren removes nothing.
void Scratch::DeleteAllChildrenUnconditionally() {
    RemoveChildren(lipstickParent.get());
    RemoveChildren(blushesParent.get());
    RemoveChildren(eyelashesParent.get());
    RemoveChildren(eyebrowsParent.get());
}

void Scratch::Inspect(StateReport& out) const {
    out.Set("canDraw", canDraw);
    out.Set("lipstick", lipstick);
    out.Set("eyelashes", eyelashes);
    out.Set("eyebrows", eyebrows);
    out.Set("blushes", blushes);
    // An unset parent is reported as 0 pieces, the same as an empty one.
    auto count = [](const Ref<SceneObject>& p) { return p ? static_cast<double>(p->childCount()) : 0.0; };
    out.Set("lipstickPieces", count(lipstickParent));
    out.Set("eyelashesPieces", count(eyelashesParent));
    out.Set("eyebrowsPieces", count(eyebrowsParent));
    out.Set("blushesPieces", count(blushesParent));
    out.Set("target", targetPosition ? targetPosition->Path() : std::string());
    out.Set("registered", instance == this);
}

void RemoveChildren(SceneObject* parent) {
    if (!parent || parent->childCount() == 0) return;
    // Held as Ref and read again before each removal, so a child that went away along with an
    // earlier one reads null and is skipped.
    std::vector<Ref<SceneObject>> children;
    children.reserve(parent->childCount());
    for (const auto& child : parent->children()) children.emplace_back(child.get());
    Engine& engine = Engine::Current();
    // From the last: each one leaves its parent's list from the end.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* o = it->get()) engine.DestroyImmediate(o);
}

}  // namespace vel::game
