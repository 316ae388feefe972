/*
 * Checks how a locale string is turned into a privacy region, and that the names of regions and
 * audiences can be turned back into their values. Both are plain functions, so the tests need no
 * engine or fixture.
 */
#include <gtest/gtest.h>

#include "platform/ads/Privacy.h"

namespace vel::test {
namespace {

using ads::Region;

TEST(PrivacyTest, ALocalesCountryGivesItsRegion) {
    // The country is the two letters after "_" or "-", in either case, with an encoding or "@"
    // suffix ignored: "pt_pt@euro" gives PT and so Eea. The language does not decide, as "de_CH"
    // is Ch and a bare "de" is Other. Three letters, as in "en_GBR", are no country code.
    const std::pair<const char*, Region> cases[] = {
        {"de_DE.UTF-8", Region::Eea},
        {"fr_FR", Region::Eea},
        {"nb_NO.UTF-8", Region::Eea},
        {"is-IS", Region::Eea},
        {"pt_pt@euro", Region::Eea},
        {"en_GB.UTF-8", Region::Uk},
        {"de_CH", Region::Ch},
        {"it-CH", Region::Ch},
        {"en_US.UTF-8", Region::Other},
        {"tr_TR", Region::Other},
        {"C.UTF-8", Region::Other},
        {"POSIX", Region::Other},
        {"de", Region::Other},
        {"", Region::Other},
        {"en_GBR", Region::Other},
        {"sr_RS@latin", Region::Other},
        {"ca_ES.UTF-8@valencia", Region::Eea},
    };
    for (const auto& [locale, region] : cases) EXPECT_EQ(ads::RegionFromLocale(locale), region) << locale;
}

TEST(PrivacyTest, NamesReadBackAndOthersAreRefused) {
    for (Region r : {Region::Eea, Region::Uk, Region::Ch, Region::Other})
        EXPECT_EQ(ads::RegionFromName(ads::RegionName(r)), r);
    for (auto a : {ads::Audience::General, ads::Audience::Mixed, ads::Audience::Children})
        EXPECT_EQ(ads::AudienceFromName(ads::AudienceName(a)), a);
    // Names are matched exactly, so the capital spelling is refused rather than taken as Eea.
    EXPECT_FALSE(ads::RegionFromName("EEA"));
    EXPECT_FALSE(ads::RegionFromName("europe"));
    EXPECT_FALSE(ads::AudienceFromName(""));
}

}  // namespace
}  // namespace vel::test
