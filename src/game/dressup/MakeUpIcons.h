#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace vel::game {

// The highlight of the make-up category icons: the icon that becomes current plays its tween
// forwards, the one it replaces plays its tween backwards.
class MakeUpIcons : public Component {
  public:
    static void Describe(Schema<MakeUpIcons>& s);

    std::vector<Ref<SceneObject>> makeup;  // each icon carries a Tween
    int lastActive = 0;
    int currentActive = 0;

    // Bound to the make-up category buttons.
    void IconAnimate(int i);
    void AnimateIt();
};

}  // namespace vel::game
