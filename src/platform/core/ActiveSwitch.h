#pragma once

#include "platform/core/Component.h"

namespace vel {

// Lets a button or an event show and hide objects: Show and Hide act on this component's own object,
// ShowObject and HideObject on the object given as the binding's argument.
class ActiveSwitch : public Component {
  public:
    static void Describe(Schema<ActiveSwitch>& s);

    void Show();
    void Hide();
    void Toggle();
    void ShowObject(SceneObject* target);
    void HideObject(SceneObject* target);
};

}  // namespace vel
