#include "platform/ui/BackKey.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace vel {

VEL_REGISTER(BackKey);

void BackKey::Describe(Schema<BackKey>& s) {
    s.Field("priority", &BackKey::priority);
}

namespace {

bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// A button under a modal panel (a tap at its centre would reach the panel) is not the back button's
// to press: what lies over it has to be answered first.
bool Covered(const Graphic& g, const SceneObject* button) {
    const Rect& r = g.screenRect();
    const Graphic* hit = UiSystem::Raycast({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    return hit && !Within(hit->object(), button);
}

void Collect(SceneObject* o, std::vector<BackKey*>& out) {
    if (!o->activeInHierarchy()) return;
    if (auto* k = o->GetComponent<BackKey>(); k && k->IsActiveAndEnabled()) out.push_back(k);
    for (const auto& c : o->children()) Collect(c.get(), out);
}

}  // namespace

Button* BackKey::Topmost() {
    if (!Engine::HasCurrent()) return nullptr;
    std::vector<BackKey*> keys;
    Engine& engine = Engine::Current();
    for (const auto& root : engine.SceneRoots()) Collect(root.get(), keys);
    for (const auto& root : engine.PersistentRoots()) Collect(root.get(), keys);
    if (keys.empty()) return nullptr;
    // Where each graphic was drawn in the last layout: what was drawn later lies on top.
    UiSystem::Layout();
    const auto& drawn = UiSystem::DrawList();
    std::unordered_map<const Graphic*, size_t> order;
    for (size_t i = 0; i < drawn.size(); ++i) order.emplace(drawn[i], i);
    Button* best = nullptr;
    int bestPriority = 0;
    size_t bestOrder = 0;
    for (BackKey* k : keys) {
        Button* b = k->object()->GetComponent<Button>();
        if (!b || !b->IsActiveAndEnabled()) continue;
        const Graphic* g = b->targetGraphic ? static_cast<const Graphic*>(b->targetGraphic.get())
                                            : k->object()->GetComponent<Graphic>();
        auto at = g ? order.find(g) : order.end();
        if (at == order.end()) continue;  // not on screen
        if (Covered(*g, k->object())) continue;
        if (!best || k->priority > bestPriority || (k->priority == bestPriority && at->second > bestOrder)) {
            best = b;
            bestPriority = k->priority;
            bestOrder = at->second;
        }
    }
    return best;
}

bool BackKey::Press(std::string* pressed) {
    Button* b = Topmost();
    if (!b) return false;
    const std::string path = b->object()->Path();
    if (pressed) *pressed = path;
    Log::Info("back: " + path);
    b->Click();
    return true;
}

}  // namespace vel
