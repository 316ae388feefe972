// The tutorial dress-up scene reloaded after the first contest: the catalogue fills its own lists
// and the first contest's free cards go away, so no list holds two sets of buttons.

#include <gtest/gtest.h>

#include <set>

#include "E2eFixture.h"

namespace vel {
namespace {

const json* Child(const json& node, const std::string& name) {
    auto kids = node.find("children");
    if (kids == node.end()) return nullptr;
    for (const auto& c : *kids)
        if (c["name"] == name) return &c;
    return nullptr;
}

// The object at a slash-separated path of a `print scene` tree.
const json* At(const json& scene, const std::string& path) {
    const json* node = nullptr;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end - start);
        if (!node) {
            for (const auto& root : scene["objects"])
                if (root["name"] == part) node = &root;
        } else {
            node = Child(*node, part);
        }
        if (!node || end == std::string::npos) return node;
        start = end + 1;
    }
}

TEST_F(E2e, TutorialListsAfterTheFirstContestHoldOnlyTheCatalogueButtons) {
    Play("tutorial_reload.script", "MainMenu");
    ASSERT_EQ(printed.size(), 2u);
    const std::pair<std::string, std::string> lists[] = {
        {"DressesContent", "DressesButtons"},     {"HairContent", "HairButtons"},
        {"ShoesContent", "ShoesButtons"},         {"BagsContent", "BagsButtons"},
        {"EyeballsContent", "EyeColourButtons"},  {"HeadbandsContent", "HeadbandsButtons"},
        {"NecklacesContent", "NecklacesButtons"},
    };
    for (const auto& [panel, buttons] : lists) {
        SCOPED_TRACE(panel);
        const std::string frame = "Canvas/" + panel + "/Frame/";
        const std::string catalogue = frame + "Scroll/Viewport/" + buttons;
        const std::string tutorial = frame + "TutorialScroll/Viewport/Tutorial" + buttons;
        // First contest: the free cards show, the catalogue's list is empty and hidden.
        const json& first = printed[0];
        ASSERT_NE(At(first, catalogue), nullptr);
        EXPECT_FALSE(At(first, catalogue)->contains("children"));
        EXPECT_EQ(At(first, frame + "Scroll")->value("active", true), false);
        ASSERT_NE(At(first, tutorial), nullptr);
        const size_t cards = At(first, tutorial)->at("children").size();
        EXPECT_GT(cards, 0u);
        // A later contest: one catalogue button per item, each name once, the free cards hidden.
        const json& later = printed[1];
        EXPECT_EQ(At(later, frame + "TutorialScroll")->value("active", true), false);
        EXPECT_TRUE(At(later, frame + "Scroll")->value("active", true));
        const json& made = At(later, catalogue)->at("children");
        EXPECT_EQ(made.size(), cards);
        std::set<std::string> names;
        for (const auto& b : made) names.insert(b["name"].get<std::string>());
        EXPECT_EQ(names.size(), made.size());
    }
}

}  // namespace
}  // namespace vel
