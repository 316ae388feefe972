// The game's own item scores against the win-score ladder: the look she starts with loses even the
// first contest, and choosing an item in each dress-up list wins even the last rung.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/contest/ContestRules.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "platform/content/SceneLoader.h"

namespace vel::test {
namespace {

using game::ItemScoreScript;
using game::MainGameScript;

struct Item {
    int score = 0;
    bool shown = true;
    bool locked = false;
};

// The items of each container under the player's character, as the game builds the scene (from the
// parts it places and the edits it makes to them).
std::map<std::string, std::vector<Item>> ItemsOf(const std::string& scene) {
    Engine engine;
    AssetStore assets{VELMORA_CONTENT_DIR};
    SceneLoader loader{VELMORA_CONTENT_DIR, assets};
    std::map<std::string, std::vector<Item>> out;
    engine.BeginBatch();
    // Pictures are not loaded here (no renderer), so only the scene's objects and fields matter.
    EXPECT_TRUE(loader.BuildScene(scene));
    if (SceneObject* player = engine.Find("Player")) {
        for (const auto& container : player->children()) {
            for (const auto& item : container->children()) {
                if (auto* s = item->GetComponent<ItemScoreScript>())
                    out[container->name].push_back({s->score, item->activeSelf(), s->locked});
            }
        }
    }
    engine.DiscardBatch();
    engine.ClearScene();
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
