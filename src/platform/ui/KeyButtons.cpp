#include "platform/ui/KeyButtons.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace vel {

namespace {

bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// A button under a modal panel (a tap at its centre would reach the panel) is not the key's to press:
// what lies over it has to be answered first.
bool Covered(const Graphic& g, const SceneObject* button) {
    const Rect& r = g.screenRect();
    const Graphic* hit = UiSystem::Raycast({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    return hit && !Within(hit->object(), button);
}

struct Ranked {
    SceneObject* object;
    int rank;
};

void Collect(SceneObject* o, const std::function<std::optional<int>(SceneObject&)>& rankOf,
             std::vector<Ranked>& out) {
    if (!o->activeInHierarchy()) return;
    if (std::optional<int> rank = rankOf(*o)) out.push_back({o, *rank});
    for (const auto& c : o->children()) Collect(c.get(), rankOf, out);
}

}  // namespace

Button* TopmostKeyButton(const std::function<std::optional<int>(SceneObject&)>& rankOf) {
    if (!Engine::HasCurrent()) return nullptr;
    std::vector<Ranked> marked;
    Engine& engine = Engine::Current();
    for (const auto& root : engine.SceneRoots()) Collect(root.get(), rankOf, marked);
    for (const auto& root : engine.PersistentRoots()) Collect(root.get(), rankOf, marked);
    if (marked.empty()) return nullptr;
    // Where each graphic was drawn in the last layout: what was drawn later lies on top.
    UiSystem::Layout();
    const auto& drawn = UiSystem::DrawList();
    std::unordered_map<const Graphic*, size_t> order;
    for (size_t i = 0; i < drawn.size(); ++i) order.emplace(drawn[i], i);
    Button* best = nullptr;
    int bestRank = 0;
    size_t bestOrder = 0;
    for (const Ranked& m : marked) {
        Button* b = m.object->GetComponent<Button>();
        if (!b || !b->IsActiveAndEnabled()) continue;
        const Graphic* g = b->targetGraphic ? static_cast<const Graphic*>(b->targetGraphic.get())
                                            : m.object->GetComponent<Graphic>();
        auto at = g ? order.find(g) : order.end();
        if (at == order.end()) continue;  // not on screen
        if (Covered(*g, m.object)) continue;
        if (!best || m.rank > bestRank || (m.rank == bestRank && at->second > bestOrder)) {
            best = b;
            bestRank = m.rank;
            bestOrder = at->second;
        }
    }
    return best;
}

}  // namespace vel
