/*
 * Keeps the calm flag in each world, so two engines don't share it.
 */
#include "platform/core/Motion.h"

#include "platform/core/World.h"

namespace vel {

namespace {
struct MotionPart : WorldPart {
    // Stays false until SetCalm changes it.
    bool calm = false;
};
}  // namespace

bool Motion::Calm() {
    World* world = World::CurrentOrNull();
    return world && world->Part<MotionPart>().calm;
}

void Motion::SetCalm(World& world, bool calm) {
    world.Part<MotionPart>().calm = calm;
}

}  // namespace vel
