/*
 * Exposes the onEnable bindings as a described field and registers the component.
 */
#include "platform/core/EnableEvent.h"

namespace vel {

void EnableEvent::Describe(Schema<EnableEvent>& s) {
    s.Field("onEnable", &EnableEvent::onEnable);
}
VEL_REGISTER(EnableEvent);

}  // namespace vel
