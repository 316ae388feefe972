/*
 * Registers the placement fields for scenes and offers a shortcut for filling the parent.
 */
#include "platform/ui/RectTransform.h"

namespace vel {

VEL_REGISTER(RectTransform);

void RectTransform::Describe(Schema<RectTransform>& s) {
    s.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With no offset and no extra size the pivot has no effect, so it is left alone.
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

}  // namespace vel
