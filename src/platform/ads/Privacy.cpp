/*
 * Keeps a region and an audience in a part of each World and turns both into and from short
 * lowercase names. A region can be worked out from a locale string or the process environment, but
 * neither route stores it; Set does that. The getters read the current World and, when there is
 * none, answer Other and the build's audience. The consent answer follows from the region alone.
 */
#include "platform/ads/Privacy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/core/World.h"

#ifndef VELMORA_AUDIENCE
// Has to match a name that AudienceName returns, since BuildAudience looks it up there.
#define VELMORA_AUDIENCE "general"
#endif

namespace vel::ads {

namespace {

struct PrivacyPart : WorldPart {
    // Stays Other until Set is called, and ConsentFormRequired says no until then.
    Region region = Region::Other;
    Audience audience = Privacy::BuildAudience();
};

// The countries whose players see a consent form: the European Economic Area (the European Union's
// members with Iceland, Liechtenstein and Norway), then the United Kingdom and Switzerland.
constexpr std::array<std::string_view, 30> kEea = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
    "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO"};

}  // namespace

const char* RegionName(Region region) {
    switch (region) {
        case Region::Eea:
            return "eea";
        case Region::Uk:
            return "uk";
        case Region::Ch:
            return "ch";
        case Region::Other:
            break;
    }
    return "other";
}

const char* AudienceName(Audience audience) {
    switch (audience) {
        case Audience::Mixed:
            return "mixed";
        case Audience::Children:
            return "children";
        case Audience::General:
            break;
    }
    return "general";
}

const char* RatingName(ContentRating rating) {
    switch (rating) {
        case ContentRating::G:
            return "G";
        case ContentRating::PG:
            return "PG";
        case ContentRating::T:
            return "T";
        case ContentRating::MA:
            return "MA";
        case ContentRating::Unspecified:
            break;
    }
    return "";
}

// Compares with RegionName's own spelling, exactly, so "EEA" gives nullopt. A new enumerator has
// to join this list too, or its name is not recognised.
std::optional<Region> RegionFromName(std::string_view name) {
    for (Region r : {Region::Eea, Region::Uk, Region::Ch, Region::Other}) {
        if (name == RegionName(r)) return r;
    }
    return std::nullopt;
}

std::optional<Audience> AudienceFromName(std::string_view name) {
    for (Audience a : {Audience::General, Audience::Mixed, Audience::Children}) {
        if (name == AudienceName(a)) return a;
    }
    return std::nullopt;
}

Region RegionFromLocale(std::string_view locale) {
    // language[_-]COUNTRY[.codeset][@modifier]
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    const size_t sep = locale.find_first_of("_-");
    if (sep == std::string_view::npos) return Region::Other;
    std::string country(locale.substr(sep + 1));
    // "es_419" leaves "419" and gives Other, while "fr_ch.UTF-8" leaves "ch", which the next step
    // raises to "CH".
    if (country.size() != 2) return Region::Other;
    // The cast matters because toupper is undefined for a negative char.
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (country == "GB") return Region::Uk;
    if (country == "CH") return Region::Ch;
    if (std::find(kEea.begin(), kEea.end(), country) != kEea.end()) return Region::Eea;
    return Region::Other;
}

Region SystemRegion() {
    // The first variable that is set and not empty decides, even if it names no country: LC_ALL=C
    // gives Other whatever LANG holds.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return RegionFromLocale(v);
    }
    return Region::Other;
}

Audience Privacy::BuildAudience() {
    return AudienceFromName(VELMORA_AUDIENCE).value_or(Audience::General);
}

Region Privacy::CurrentRegion() {
    World* w = World::CurrentOrNull();
    return w ? w->Part<PrivacyPart>().region : Region::Other;
}

Audience Privacy::CurrentAudience() {
    World* w = World::CurrentOrNull();
    return w ? w->Part<PrivacyPart>().audience : BuildAudience();
}

// Writes both settings, so a caller changing one has to pass the current value of the other.
void Privacy::Set(World& world, Region region, Audience audience) {
    auto& p = world.Part<PrivacyPart>();
    p.region = region;
    p.audience = audience;
}

bool Privacy::ConsentFormRequired() {
    return CurrentRegion() != Region::Other;
}

}  // namespace vel::ads
