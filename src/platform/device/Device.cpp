/*
 * Keeps what the game knows of its device, the platform and the wish for less motion, in one part
 * of the World, so the answers belong to a world and not to the process. The setters write to the
 * world they are given, while the getters read the current one and fall back to Other and false
 * when there is none.
 */
#include "platform/device/Device.h"

#include "platform/core/World.h"

namespace vel {

namespace {
struct DevicePart : WorldPart {
    RunningPlatform platform = RunningPlatform::Other;
    bool reducedMotion = false;
};
}  // namespace

const char* PlatformName(RunningPlatform platform) {
    switch (platform) {
        case RunningPlatform::Android:
            return "android";
        case RunningPlatform::IPhone:
            return "ios";
        case RunningPlatform::Other:
            break;
    }
    return "other";
}

// Compares with PlatformName's own strings, so both directions agree; case counts, and "iOS" gives
// nullopt.
std::optional<RunningPlatform> PlatformFromName(std::string_view name) {
    for (RunningPlatform p : {RunningPlatform::Other, RunningPlatform::Android, RunningPlatform::IPhone}) {
        if (name == PlatformName(p)) return p;
    }
    return std::nullopt;
}

RunningPlatform Device::Platform() {
    World* world = World::CurrentOrNull();
    return world ? world->Part<DevicePart>().platform : RunningPlatform::Other;
}

void Device::SetPlatform(World& world, RunningPlatform platform) {
    world.Part<DevicePart>().platform = platform;
}

bool Device::PrefersReducedMotion() {
    World* world = World::CurrentOrNull();
    return world && world->Part<DevicePart>().reducedMotion;
}

void Device::SetPrefersReducedMotion(World& world, bool reduced) {
    world.Part<DevicePart>().reducedMotion = reduced;
}

}  // namespace vel
