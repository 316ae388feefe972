/*
 * Moves a highlight along a row of icons by playing their tweens. A button press enters at
 * IconAnimate, which shifts the old current index into lastActive and lets AnimateIt play both
 * tweens from the two stored indices. IconTween guards each lookup, so a bad index is logged and
 * skipped while the other icon still animates.
 */
#include "game/dressup/MakeUpIcons.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Tween.h"

namespace vel::game {

namespace {
// The tween of icon `index`; logs and gives null for an index outside the list.
Tween* IconTween(const std::vector<Ref<SceneObject>>& icons, int index) {
    if (index < 0 || static_cast<size_t>(index) >= icons.size() || icons[index] == nullptr) {
        Log::Error("MakeUpIcons: no make-up icon " + std::to_string(index));
        return nullptr;
    }
    return icons[index]->GetComponent<Tween>();
}
}  // namespace

void MakeUpIcons::Describe(Schema<MakeUpIcons>& s) {
    s.Field("makeup", &MakeUpIcons::makeup)
        .Field("lastActive", &MakeUpIcons::lastActive)
        .Field("currentActive", &MakeUpIcons::currentActive)
        .Op("IconAnimate", &MakeUpIcons::IconAnimate)
        .Op("AnimateIt", &MakeUpIcons::AnimateIt)
        .Check([](const MakeUpIcons& c, ContentCheck& r) {
            if (c.makeup.empty()) r.Fail("makeup lists no icons");
            for (size_t i = 0; i < c.makeup.size(); ++i) {
                if (c.makeup[i] == nullptr)
                    r.Fail("makeup[" + std::to_string(i) + "] is not set");
                else if (!c.makeup[i]->GetComponent<Tween>())
                    r.Fail("makeup[" + std::to_string(i) + "] needs a Tween");
            }
        });
}
VEL_REGISTER(MakeUpIcons);

void MakeUpIcons::IconAnimate(int i) {
    // The old index must be saved before it is overwritten. From the initial 0 and 0,
    // IconAnimate(3) leaves lastActive 0 and currentActive 3.
    lastActive = currentActive;
    currentActive = i;
    AnimateIt();
}

void MakeUpIcons::AnimateIt() {
    // Reverse comes first: when the current icon is pressed again both indices are equal, and the
    // forward call is then the last one its tween gets.
    if (Tween* last = IconTween(makeup, lastActive)) last->PlayReverse();
    if (Tween* current = IconTween(makeup, currentActive)) current->PlayForward();
}

}  // namespace vel::game
