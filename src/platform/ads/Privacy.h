#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vel {
class World;
}

namespace vel::ads {

// Where the player is, as far as privacy law goes: personalised ads need a consent form first in the
// European Economic Area, the United Kingdom and Switzerland.
enum class Region { Eea, Uk, Ch, Other };
// Who the app is made for, a setting of the build: everyone, children among others, or children.
enum class Audience { General, Mixed, Children };
// The highest content rating an ad may have.
enum class ContentRating { Unspecified, G, PG, T, MA };

// "eea", "uk", "ch", "other"; "general", "mixed", "children"; "", "G", "PG", "T", "MA".
const char* RegionName(Region region);
const char* AudienceName(Audience audience);
const char* RatingName(ContentRating rating);
std::optional<Region> RegionFromName(std::string_view name);
std::optional<Audience> AudienceFromName(std::string_view name);
// The region of a locale such as "de_AT.UTF-8" or "en-GB" by its country; Other when it names none.
Region RegionFromLocale(std::string_view locale);
// The region of the system's locale (LC_ALL, else LC_MESSAGES, else LANG).
Region SystemRegion();

// What an ad request carries about the player: whether the ads may be personalised, whether the request
// is for child-directed treatment, and the highest rating of the ads it may be filled with.
struct RequestPrivacy {
    bool personalised = true;
    bool childDirected = false;
    ContentRating maxRating = ContentRating::Unspecified;
    bool operator==(const RequestPrivacy&) const = default;
};

// The consent service and the run's privacy settings: the region (a run setting, read from the system's
// locale by default) and the audience (a setting of the build, which a desktop run may override to try
// another). Held per engine.
class Privacy {
  public:
    // The audience the build was made for (VELMORA_AUDIENCE in CMake).
    static Audience BuildAudience();

    static Region CurrentRegion();
    static Audience CurrentAudience();
    static void Set(World& world, Region region, Audience audience);

    // The consent service's answer: whether the player must see a consent form before any ad request.
    static bool ConsentFormRequired();
};

}  // namespace vel::ads
