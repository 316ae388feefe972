/*
 * Exposes the two pointer events under the names scenes use to bind them.
 */
#include "platform/ui/PointerEvents.h"

namespace vel {

VEL_REGISTER(PointerEvents);

void PointerEvents::Describe(Schema<PointerEvents>& s) {
    s.Field("onPointerDown", &PointerEvents::onPointerDown).Field("onPointerUp", &PointerEvents::onPointerUp);
}

}  // namespace vel
