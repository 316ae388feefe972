// The game's own item scores against the win-score ladder: the look she starts with loses even the
// first contest, and choosing an item in each dress-up list wins even the last rung.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "game/contest/ContestRules.h"
#include "game/dressup/MainGameScript.h"

namespace vel::test {
namespace {

using game::MainGameScript;
using json = nlohmann::json;

struct Item {
    int score = 0;
    bool shown = true;
    bool locked = false;
};

// The items of each container under the player's character, from a scene file.
std::map<std::string, std::vector<Item>> ItemsOf(const std::string& scene) {
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/scenes/" + scene + ".json");
    const json doc = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    std::map<std::string, std::vector<Item>> out;
    for (const auto& root : doc["objects"]) {
        if (root["name"] != "Player") continue;
        for (const auto& container : root.value("children", json::array())) {
            for (const auto& item : container.value("children", json::array())) {
                for (const auto& c : item.value("components", json::array())) {
                    if (c["type"] != "ItemScoreScript") continue;
                    out[container["name"]].push_back(
                        {c.value("score", 0), item.value("active", true), c.value("locked", false)});
                }
            }
        }
    }
    return out;
}

TEST(ContestContent, AStartingLookLosesEveryRungAndAChosenOneWinsEveryRung) {
    for (const char* scene : {"MainGame", "GameTutorial"}) {
        SCOPED_TRACE(scene);
        const auto items = ItemsOf(scene);
        ASSERT_EQ(items.size(), 11u);
        // Always counted: brows, eyes, dress, hair; what shows when the scene loads.
        int careless = 0;
        for (const char* always : {"eyebrows", "eyeballs", "dresses", "hair"})
            for (const Item& i : items.at(always)) careless += i.shown ? i.score : 0;
        EXPECT_LT(careless, game::ContestRules::WinScoreFor(0));
        // A look chosen in the seven dress-up lists, each pick the least-scored free item but the
        // starting one: enough for the top of the ladder without a single purchase.
        int chosen = 0;
        for (const char* list : {"dresses", "hair", "shoes", "bags", "eyeballs", "headbands", "necklaces"}) {
            int least = 1000;
            const auto& all = items.at(list);
            for (size_t i = 1; i < all.size(); ++i)
                if (!all[i].locked) least = std::min(least, all[i].score);
            chosen += least;
        }
        EXPECT_GE(chosen, game::ContestRules::WinScoreFor(1000));
    }
}

}  // namespace
}  // namespace vel::test
