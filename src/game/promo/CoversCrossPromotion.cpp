/*
 * Pairs each hiding of the promotion icon with at most one later request to show it: hid_ records
 * that this panel did the hiding, so any other disable does nothing.
 */
#include "game/promo/CoversCrossPromotion.h"

#include "game/promo/CrossPromo.h"
#include "platform/core/SceneObject.h"

namespace vel::game {

VEL_REGISTER(CoversCrossPromotion);

void CoversCrossPromotion::Describe(Schema<CoversCrossPromotion>&) {}

void CoversCrossPromotion::OnEnable() {
    CrossPromo* promo = CrossPromo::i.get();
    if (!promo || promo->stopShowing) return;
    hid_ = true;
    CrossPromo::HideCrossPromotionIcon();
}

void CoversCrossPromotion::OnDisable() {
    if (!hid_) return;
    hid_ = false;
    if (!object()->IsDestroyed()) CrossPromo::ShowCrossPromotionIcon();
}

}  // namespace vel::game
