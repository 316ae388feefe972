// Look codes: what they keep, and the codes a player may mistype or a stranger may send.

#include "game/capture/LookCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace vel::game {
namespace {

using LookCode::Refusal;

// The game's catalogue: ten dresses, eight of every other dress-up list, no bracelets (they have no
// items), six shades of each make-up kind.
std::vector<int> Catalogue() {
    std::vector<int> sizes;
    for (const WardrobeCategory& row : WardrobeCategories())
        sizes.push_back(!HasItems(row) ? 0 : row.container == "dresses" ? 10 : ToolApplied(row) ? 6 : 8);
    return sizes;
}
const std::vector<int> kCatalogue = Catalogue();

Look::Piece& At(Look& look, CategoryId id) {
    return look.pieces[static_cast<size_t>(id)];
}

Look Sample() {
    Look look;
    look.pieces.resize(WardrobeCategories().size());
    const std::pair<CategoryId, int> worn[] = {
        {CategoryId::Dresses, 9},   {CategoryId::Hair, 2},      {CategoryId::Shoes, 7},
        {CategoryId::Bags, 0},      {CategoryId::Eyeballs, 3},  {CategoryId::Headbands, 1},
        {CategoryId::Necklaces, 6}, {CategoryId::Blushes, 5},   {CategoryId::Eyelashes, -1},
        {CategoryId::Eyebrows, 2},  {CategoryId::Lipsticks, 1},
    };
    for (const auto& [id, item] : worn) At(look, id).item = item;
    At(look, CategoryId::Shoes).picked = true;
    At(look, CategoryId::Necklaces).picked = true;
    for (size_t c = 0; c < look.pieces.size(); ++c) {
        if (ToolApplied(WardrobeCategories()[c]))
            look.pieces[c].picked = look.pieces[c].whole = look.pieces[c].item >= 0;
    }
    return look;
}

TEST(LookCode, AWrittenLookReadsBackWhateverCaseSpacesAndDashesItIsTypedWith) {
    const Look look = Sample();
    const std::string code = LookCode::Encode(look);
    ASSERT_EQ(code.size(), 15u);
    ASSERT_EQ(LookCode::Length(), 15u);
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
    At(half, CategoryId::Blushes).strength = 0.5f;
    Look read;
    ASSERT_EQ(LookCode::Decode(LookCode::Encode(half), kCatalogue, read), Refusal::None);
    EXPECT_NEAR(At(read, CategoryId::Blushes).strength, 0.5f, 1.0f / 14 + 1e-5f);
    // Codes of different looks differ.
    Look other = look;
    At(other, CategoryId::Dresses).item = 8;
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
    At(beyond, CategoryId::Dresses).item = 20;  // a dress beyond the ten
    Look noDress = Sample();
    At(noDress, CategoryId::Dresses).item = -1;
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
        {"beyond what the looks hold", LookCode::WithCheck("YYYYYYYYYYYYYY"), Refusal::Foreign},
        {"another format", LookCode::WithCheck("22222222222222"), Refusal::Foreign},
    };
    for (const Case& c : cases) {
        Look look = Sample();
        At(look, CategoryId::Hair).item = 5;
        const Look before = look;
        EXPECT_EQ(LookCode::Decode(c.code, kCatalogue, look), c.why) << c.name << ": " << c.code;
        EXPECT_EQ(look, before) << c.name;
    }
}

// The code follows the table: a row added at its end (earrings with a mark, say) still makes codes
// that fit and read back, and the look's other pieces keep their places.
TEST(LookCode, ARowAddedToTheTableStillMakesCodesThatFitAndReadBack) {
    std::vector<WardrobeCategory> table(WardrobeCategories().begin(), WardrobeCategories().end());
    table.push_back({.container = "earrings",
                     .items = "earringsArray",
                     .buttons = "earringsButtonsParent",
                     .scoring = Scoring::WhenPicked});
    std::vector<int> catalogue = kCatalogue;
    catalogue.push_back(4);
    Look look = Sample();
    look.pieces.push_back({.item = 3, .picked = true});
    const std::string code = LookCode::Encode(look, table);
    EXPECT_EQ(code.size(), LookCode::Length(table));
    EXPECT_LE(code.size(), LookCode::kMaxLength);
    Look read;
    ASSERT_EQ(LookCode::Decode(code, catalogue, read, table), Refusal::None) << code;
    EXPECT_EQ(read, look);
    // A code of the shorter table is no code of the longer one.
    EXPECT_EQ(LookCode::Decode(LookCode::Encode(Sample()), catalogue, read, table), Refusal::Length);
}

}  // namespace
}  // namespace vel::game
