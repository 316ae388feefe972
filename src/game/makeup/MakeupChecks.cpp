// What the make-up canvas and tools expect of their scene, reported by the content check. Both look
// at the whole scene: the face areas, the central component's make-up containers, the bindings.

#include <string>
#include <vector>

#include "game/dressup/MainGameScript.h"
#include "game/makeup/DraggingUIElement.h"
#include "game/makeup/Scratch.h"
#include "platform/core/Engine.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
// Every component of class T in the scene, hidden objects included.
template <class T>
std::vector<T*> InScene() {
    // Walks the scene afresh on each call and returns borrowed pointers, so the result is for use
    // within one check and not for keeping.
    std::vector<T*> out;
    for (const auto& root : Engine::Current().SceneRoots()) {
        auto found = root->GetComponentsInChildren<T>(/*includeInactive=*/true);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// Goes from the tool's kind to its category and from there to the container that holds the shades;
// the result can be null, which the toolIndex check counts as no items.
SceneObject* ContainerOf(const MainGameScript& game, Tooltype kind) {
    return game.Parts(KindOf(kind).category).container.get();
}

// Matches by the names of the component type and the operation; a binding with either one
// unresolved is passed over, and its argument plays no part.
bool Calls(const Event& event, const char* component, const char* op) {
    for (const Binding& b : event.bindings)
        if (b.type && b.type->name == component && b.op && b.op->name == op) return true;
    return false;
}

// Scratch::SelectParent ignores a name it does not know, so a misspelt layer in a binding would
// leave the previous layer active without a word. This check makes it visible.
void CheckLayerNames(const Event& event, const std::string& where, ContentCheck& r) {
    for (const Binding& b : event.bindings) {
        if (!b.type || b.type->name != "Scratch" || !b.op || b.op->name != "SelectParent") continue;
        // An argument that is not a string gives null here, counts as unknown and is reported as
        // an empty name.
        const auto* name = std::get_if<std::string>(&b.arg);
        bool known = false;
        for (const ToolKind& k : kToolKinds) known = known || (name && *name == k.layer);
        if (!known)
            r.Fail(where + " calls SelectParent with \"" + (name ? *name : std::string()) +
                   "\", which is no layer (Lipsticks, Eyelashes, Eyebrows, Blushes)");
    }
}
}  // namespace

void Scratch::DescribeChecks(Schema<Scratch>& s) {
    s.Check([](const Scratch& c, ContentCheck& r) {
        // The field name travels with each reference so that a failure can say which two fields
        // clash.
        const std::pair<const char*, const Ref<SceneObject>*> parents[] = {
            {"lipstickParent", &c.lipstickParent},
            {"eyelashesParent", &c.eyelashesParent},
            {"eyebrowsParent", &c.eyebrowsParent},
            {"blushesParent", &c.blushesParent}};
        for (size_t i = 0; i < std::size(parents); ++i) {
            const SceneObject* p = parents[i].second->get();
            if (!p) continue;  // reported as a required field
            // Comparing only with earlier entries reports each clashing pair once: if the first
            // and third fields share an object, it is found at i = 2, j = 0.
            for (size_t j = 0; j < i; ++j) {
                if (parents[j].second->get() == p)
                    r.Fail(std::string(parents[i].first) + " is the same object as " + parents[j].first +
                           ": clearing one layer would clear the other");
            }
        }
        const size_t canvases = InScene<Scratch>().size();
        if (canvases > 1)
            r.Fail("the scene has " + std::to_string(canvases) + " Scratch canvases; the tools paint on one");
    });
    s.Check([](const Scratch&, ContentCheck& r) {
        // The face areas the tools test their tips against.
        std::vector<Collider2D*> colliders = InScene<Collider2D>();
        // One collider with the tag is enough for a kind, wherever it sits and even if it is
        // hidden, since InScene includes inactive objects.
        for (const ToolKind& kind : kToolKinds) {
            const std::string tag(DraggingUIElement::AreaTag(kind.kind));
            bool found = false;
            for (Collider2D* c : colliders) found = found || c->object()->tag == tag;
            if (!found) r.Fail("no collider is tagged \"" + tag + "\": its tools would paint nowhere");
        }
        // Unlike the tag test above, this holds for every Blushes collider: each one needs its own
        // sprite, because a blush is faded in there and not painted with mask pieces.
        for (Collider2D* c : colliders) {
            if (c->object()->tag == DraggingUIElement::AreaTag(Tooltype::Blushes) &&
                !c->GetComponent<SpriteRenderer>())
                r.Fail("the Blushes area " + c->object()->Path() +
                       " needs a SpriteRenderer: rubbing fades in the sprite on the area's own object");
        }
        // Layer names are looked for in button clicks and in pointer-down and pointer-up events;
        // SelectParent bound to another kind of event is not examined.
        for (Button* b : InScene<Button>()) CheckLayerNames(b->onClick, b->object()->Path(), r);
        for (PointerEvents* p : InScene<PointerEvents>()) {
            CheckLayerNames(p->onPointerDown, p->object()->Path(), r);
            CheckLayerNames(p->onPointerUp, p->object()->Path(), r);
        }
    });
}

// These run for each tool and cover what a stroke relies on: a tip, a picture, both pointer
// bindings, a canvas and a shade to pick.
void DraggingUIElement::DescribeChecks(Schema<DraggingUIElement>& s) {
    s.Check([](const DraggingUIElement& c, ContentCheck& r) {
        if (c.object()->childCount() == 0)
            r.Fail("has no tip: its first child marks where it touches the face");
        if (!c.GetComponent<UiImage>())
            r.Fail("needs a UiImage on its own object (the picture that is dragged)");
        auto* events = c.GetComponent<PointerEvents>();
        // Both bindings are needed: the press starts the stroke, and the release puts the tool
        // back and clears the pieces.
        if (!events || !Calls(events->onPointerDown, "DraggingUIElement", "OnPointerDownMan") ||
            !Calls(events->onPointerUp, "DraggingUIElement", "OnPointerUpMan"))
            r.Fail(
                "needs a PointerEvents whose pointer-down calls OnPointerDownMan and pointer-up "
                "OnPointerUpMan");
        if (InScene<Scratch>().empty()) r.Fail("the scene has no Scratch canvas to paint on");
        std::vector<MainGameScript*> games = InScene<MainGameScript>();
        // The index check below reads games.front(), so it must not be reached with an empty list.
        if (games.empty()) {
            r.Fail("the scene has no MainGameScript, whose make-up items the tool picks");
            return;
        }
        const SceneObject* container = ContainerOf(*games.front(), c.selectToolType);
        // A missing container counts as zero items, so every toolIndex then fails instead of null
        // being dereferenced.
        const size_t count = container ? container->childCount() : 0;
        // Valid indices run from 0 to count - 1: with 5 items, 4 passes and 5 fails.
        if (c.toolIndex < 0 || static_cast<size_t>(c.toolIndex) >= count)
            r.Fail("toolIndex " + std::to_string(c.toolIndex) + " is outside the " +
                   std::string(KindOf(c.selectToolType).layer) + " array (" + std::to_string(count) +
                   " items)");
    });
}

}  // namespace vel::game
