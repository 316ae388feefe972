#include "game/dressup/RESETScroll.h"

#include "platform/ui/Scrollbar.h"

namespace vel::game {

void RESETScroll::Describe(Schema<RESETScroll>& s) {
    s.Check([](const RESETScroll& c, ContentCheck& r) {
        if (!c.GetComponent<Scrollbar>()) r.Fail("needs a Scrollbar on its own object");
    });
}
VEL_REGISTER(RESETScroll);

void RESETScroll::OnEnable() {
    // SetValue, not a plain write: a scroll view linked to the bar follows it.
    if (auto* bar = GetComponent<Scrollbar>()) bar->SetValue(1);
}

}  // namespace vel::game
