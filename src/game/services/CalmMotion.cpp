/*
 * Decides whether the game moves calmly, passes that to the engine and runs the switch that
 * changes it. The preference store holds the choice, and the engine's flag is a copy that
 * ApplyCalmMotion refreshes. The switch draws itself from that copy, so Show has to follow
 * ApplyCalmMotion.
 */
#include "game/services/CalmMotion.h"

#include "game/services/AudioMangr.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Motion.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

bool CalmMotionWanted() {
    if (PlayerPrefs::HasKey(PrefKeys::CalmMotion)) {
        const int32_t stored = PlayerPrefs::GetInt(PrefKeys::CalmMotion);
        if (stored == 0 || stored == 1) return stored == 1;
    }
    return Device::PrefersReducedMotion();
}

void ApplyCalmMotion() {
    if (World* world = World::CurrentOrNull()) Motion::SetCalm(*world, CalmMotionWanted());
}

void MotionSwitch::Describe(Schema<MotionSwitch>& s) {
    s.Field("ban", &MotionSwitch::ban).Required().Op("Toggle", &MotionSwitch::Toggle);
}
VEL_REGISTER(MotionSwitch);

void MotionSwitch::OnStart() {
    ApplyCalmMotion();
    Show();
}

void MotionSwitch::Toggle() {
    AudioMangr::PlayButtonSound();
    // Flips the setting in effect, not the stored number: with nothing stored and a device that
    // prefers reduced motion, the first press stores 0.
    PlayerPrefs::SetInt(PrefKeys::CalmMotion, CalmMotionWanted() ? 0 : 1);
    ApplyCalmMotion();
    Show();
}

void MotionSwitch::Show() {
    if (SceneObject* b = ban.get()) b->SetActive(Motion::Calm());
}

void MotionSwitch::Inspect(StateReport& out) const {
    out.Set("calm", Motion::Calm());
}

}  // namespace vel::game
