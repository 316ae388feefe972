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
};

}  // namespace vel
