// Look codes: what they keep, and the codes a player may mistype or a stranger may send.

#include "game/capture/LookCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace vel::game {
namespace {

using LookCode::Refusal;

// The game's catalogue: ten dresses, eight of every other dress-up list, six shades of each kind.
constexpr std::array<int, kLookCategories> kCatalogue{10, 8, 8, 8, 8, 8, 8, 6, 6, 6, 6};

Look Sample() {
    Look look;
    look.items = {9, 2, 7, 0, 3, 1, 6, 5, -1, 2, 1};
    look.picked[static_cast<size_t>(LookCategory::Shoes)] = true;
    look.picked[static_cast<size_t>(LookCategory::Necklaces)] = true;
    for (size_t c = kFirstMakeup; c < kLookCategories; ++c)
        look.picked[c] = look.whole[c] = look.items[c] >= 0;
    look.blush = 1;
    return look;
}

TEST(LookCode, AWrittenLookReadsBackWhateverCaseSpacesAndDashesItIsTypedWith) {
    const Look look = Sample();
    const std::string code = LookCode::Encode(look);
    ASSERT_EQ(code.size(), LookCode::kLength);
    for (char c : code) EXPECT_NE(LookCode::kAlphabet.find(c), std::string::npos) << code;
    std::string typed;
    for (size_t i = 0; i < code.size(); ++i) {
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (i % 5 == 4) typed += i == 9 ? "-" : " ";
    }
    for (const std::string& form : {code, typed}) {
        Look read;
        ASSERT_EQ(LookCode::Decode(form, kCatalogue, read), Refusal::None) << form;
        EXPECT_EQ(read, look) << form;
    }
    // The blush's strength keeps seven steps: a half-rubbed blush comes back within a fourteenth.
    Look half = look;
    half.blush = 0.5f;
    Look read;
    ASSERT_EQ(LookCode::Decode(LookCode::Encode(half), kCatalogue, read), Refusal::None);
    EXPECT_NEAR(read.blush, 0.5f, 1.0f / 14 + 1e-5f);
    // Codes of different looks differ.
    Look other = look;
    other.items[0] = 8;
    EXPECT_NE(LookCode::Encode(other), code);
}

TEST(LookCode, HostileCodesAreRefusedWithTheirReasonAndLeaveTheLookAlone) {
    const std::string good = LookCode::Encode(Sample());
    std::string mistyped = good;
    mistyped[6] = mistyped[6] == 'A' ? 'C' : 'A';
    std::string badCheck = good;
    badCheck.back() = badCheck.back() == 'A' ? 'C' : 'A';
    std::string swapped = good;
    std::swap(swapped[3], swapped[4]);
    Look beyond = Sample();
    beyond.items[0] = 20;  // a dress beyond the ten
    Look noDress = Sample();
    noDress.items[0] = -1;
    struct Case {
        std::string name, code;
        Refusal why;
    };
    const Case cases[] = {
        {"empty", "", Refusal::Empty},
        {"blank", "  - ", Refusal::Empty},
        {"one too long", good + "A", Refusal::Length},
        {"one too short", good.substr(1), Refusal::Length},
        {"wrong check character", badCheck, Refusal::Check},
        {"a character mistyped", mistyped, Refusal::Check},
        {"neighbours swapped", swapped, Refusal::Check},
        {"non-ASCII", good.substr(0, 7) + "\xC3\xA9" + good.substr(8), Refusal::Character},
        {"a look-alike zero", good.substr(0, 14) + "0", Refusal::Character},
        {"a letter O", "O" + good.substr(1), Refusal::Character},
        {"a nul inside", good.substr(0, 7) + std::string(1, '\0') + good.substr(8), Refusal::Character},
        {"quotes and signs", "';DROP TABLE--", Refusal::Character},
        {"item beyond the catalogue", LookCode::Encode(beyond), Refusal::Item},
        {"no dress at all", LookCode::Encode(noDress), Refusal::Item},
        {"beyond 64 bits", LookCode::WithCheck("YYYYYYYYYYYYYY"), Refusal::Foreign},
        {"another format", LookCode::WithCheck("22222222222222"), Refusal::Foreign},
    };
    for (const Case& c : cases) {
        Look look = Sample();
        look.items[1] = 5;
        const Look before = look;
        EXPECT_EQ(LookCode::Decode(c.code, kCatalogue, look), c.why) << c.name << ": " << c.code;
        EXPECT_EQ(look, before) << c.name;
    }
}

}  // namespace
}  // namespace vel::game
