#pragma once

#include <optional>
#include <string_view>

namespace vel {

class World;

// The kind of device the game runs on. A desktop build runs as Other unless a run names another
// (`--platform`), so the phone's own paths can be tried on a desktop.
enum class RunningPlatform { Other, Android, IPhone };

// "android", "ios" or "other".
const char* PlatformName(RunningPlatform platform);
// The platform a name stands for; empty for any other name.
std::optional<RunningPlatform> PlatformFromName(std::string_view name);

// What the game asks about the device it runs on.
class Device {
  public:
    // The current engine's platform; Other when no engine runs.
    static RunningPlatform Platform();
    static void SetPlatform(World& world, RunningPlatform platform);
    // Whether the device's settings ask apps for less motion: the game's calm motion follows it until
    // the player sets it. A desktop answers no; a run can say yes (`--reduced-motion`), and a form
    // that can read the system's setting tells it at the start.
    static bool PrefersReducedMotion();
    static void SetPrefersReducedMotion(World& world, bool reduced);
};

}  // namespace vel
