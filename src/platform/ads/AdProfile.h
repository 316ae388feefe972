#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace vel {
class World;
}

namespace vel::ads {

// How a simulated ad network behaves in a run, read from a profile file (JSON with comments) under
// content/ads/ or anywhere a run names:
//
//   { "seed": 7,                                    draws for fill rates (default: the run's seed, else 0)
//     "viewer": { "rewarded": {"does": "watch", "length": 5}, ... },    for both networks
//     "primary": {
//       "name": "Primary test network",             shown on the test-ad screen
//       "initialize": {"after": 0.5, "adapters": [{"name": "Sim", "state": "ready"}]},
//       "units": { "UNIT": {"loads": ["fill", "fail"], "after": 1.5} | {"fillRate": 0.8, "after": 2} },
//       "viewer": { ... }                           this network's own, over the shared one
//     },
//     "secondary": {
//       "initialize": {"succeeds": true, "after": 1},
//       "placements": { "PLACEMENT": { as a unit, and "format": "rewarded" or "interstitial" } }
//     },
//     "caps": { "CAP": {"shows": 1, "seconds": 90} } }     frequency caps that units name
//
// A unit answers its loads in the order of "loads", the last answer repeating, or draws each from
// "fillRate"; each answer comes "after" seconds of game time. The viewer of a format ("banner",
// "interstitial", "rewarded", "appOpen") "watch"es an ad of "length" seconds to its end, "close"s it
// "after" seconds, "skip"s it at once, or the show "fail"s. In a window the player is the viewer: only
// "fail" is followed there.
//
// A unit's "cap" is a frequency cap, as a network's console sets one: at most "shows" ads shown in any
// "seconds" of game time. It is given in place ({"shows": 1, "seconds": 90}, the unit's own) or by the
// name of one of "caps", whose count every unit naming it shares (a cap over several units, of either
// network). While a unit is capped its loads answer no fill, and an ad it filled before is refused
// when shown. A profile without caps lifts them.
enum class ViewerAction { Watch, Close, Skip, Fail };

// At most `shows` ads shown in any `seconds` of game time.
struct CapPlan {
    int shows = 1;
    double seconds = 0;
};

struct UnitPlan {
    std::optional<AdFormat> format;  // what the unit shows, where the network cannot tell (a placement)
    std::vector<bool> loads;         // fill (true) or fail, in order; the last repeats
    std::optional<double> fillRate;
    double after = 0;
    std::string cap;           // the key of its cap in AdProfile::caps; empty: none
    int line = 0, column = 0;  // where the profile names it
};

struct ViewerPlan {
    ViewerAction does = ViewerAction::Watch;
    double after = 0;
    double length = 5;
};

struct NetworkPlan {
    std::string name;
    double initAfter = 0;
    bool initSucceeds = true;                            // the secondary network
    std::vector<std::pair<std::string, bool>> adapters;  // the primary network: name, ready
    std::map<std::string, UnitPlan> units;
    std::map<AdFormat, ViewerPlan> viewer;
    const ViewerPlan& Viewer(AdFormat format) const;
};

struct AdProfile {
    std::string file;  // as errors name it: "ads/default.json", or the path a run gave
    std::optional<uint64_t> seed;
    NetworkPlan primary, secondary;
    // Every frequency cap: the named ones of "caps", and each unit's own under "NETWORK:UNIT".
    std::map<std::string, CapPlan> caps;

    // The profile a run names: NAME is content/ads/NAME.json; anything with a '/' or ending in ".json"
    // is a file. Empty is "default".
    static bool Resolve(const std::filesystem::path& contentDir, const std::string& nameOrFile,
                        std::filesystem::path& file, std::string& shown, std::string& error);
    // False with "FILE:LINE:COLUMN: FIELD: problem" for a malformed file.
    static bool Load(const std::filesystem::path& file, const std::string& shown, AdProfile& out,
                     std::string& error);
    // Every profile of content/ads/, with one error line for each that cannot be used.
    static std::vector<AdProfile> LoadFolder(const std::filesystem::path& contentDir,
                                             std::vector<std::string>& errors);

    // A profile a content check reads besides those of content/ads/ (the file a run names with --ads),
    // so that it is checked exactly as they are; kept per engine.
    static void AddToCheck(World& world, std::filesystem::path file, std::string shown);
    // Every profile of content/ads/, then those added to the check, with one error line for each that
    // cannot be used.
    static std::vector<AdProfile> LoadForCheck(const std::filesystem::path& contentDir,
                                               std::vector<std::string>& errors);

    // One error for every unit or placement the profile names that the game's ad manager does not
    // use: "FILE:LINE:COLUMN: primary.units.X: ...".
    std::vector<std::string> UnknownUnits(const std::vector<std::string>& primaryUnits,
                                          const std::vector<std::string>& secondaryPlacements) const;
};

}  // namespace vel::ads
