/*
 * Shows and hides objects by setting their active flag, through operations that event bindings
 * call by name.
 */
#include "platform/core/ActiveSwitch.h"

namespace vel {

// These strings are what a binding's "op" is matched against, so renaming one breaks the content
// that uses it.
void ActiveSwitch::Describe(Schema<ActiveSwitch>& s) {
    s.Op("Show", &ActiveSwitch::Show)
        .Op("Hide", &ActiveSwitch::Hide)
        .Op("Toggle", &ActiveSwitch::Toggle)
        .Op("ShowObject", &ActiveSwitch::ShowObject)
        .Op("HideObject", &ActiveSwitch::HideObject);
}
VEL_REGISTER(ActiveSwitch);

void ActiveSwitch::Show() {
    object()->SetActive(true);
}
void ActiveSwitch::Hide() {
    object()->SetActive(false);
}
void ActiveSwitch::Toggle() {
    object()->SetActive(!object()->activeSelf());
}
void ActiveSwitch::ShowObject(SceneObject* target) {
    // A binding without an object does nothing.
    if (target) target->SetActive(true);
}
void ActiveSwitch::HideObject(SceneObject* target) {
    if (target) target->SetActive(false);
}

}  // namespace vel
