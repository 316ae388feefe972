// Two games side by side in one process, each with its own engine and data folder, their frames
// interleaved: each draws what it would draw alone, loads into its own content store, finds its own
// registered components and saves its own store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "game/ads/AdsInappManager.h"
#include "game/services/PrefKeys.h"
#include "game/ui/StoreMangr.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/headless/FrontEnd.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/render/Draw.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Text.h"

namespace vel::game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCoins = "Canvas/TopBar/CoinBadge/CoinsText";

// A headless game on the menu, its store set up as a returning player's.
struct Game {
    Game(const fs::path& data, const std::string& name, int coins) : runtime(Options(data)) {
        std::string error;
        EXPECT_TRUE(runtime.Start(error)) << error;
        front = std::make_unique<FrontEnd>(runtime, false);
        Prefs& p = runtime.prefs();
        p.SetInt(PrefKeys::FirstTime, 1);
        p.SetString(PrefKeys::PlayerName, name);
        p.SetInt(PrefKeys::TotalCash, coins);
        p.SetInt(PrefKeys::AdConsent, 2);
        p.SetString(PrefKeys::AdConsentDate, "2026-01-02");
        p.SetInt(PrefKeys::AgeGroup, 2);
        EXPECT_TRUE(runtime.LoadFirstScene(error)) << error;
    }
    ~Game() {
        front.reset();
        std::string error;
        EXPECT_TRUE(runtime.FinalSave(error)) << error;
    }
    static RuntimeOptions Options(const fs::path& data) {
        RuntimeOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.dataDir = data;
        o.seed = 5;
        o.firstScene = "MainMenu";
        o.dt = 1.0 / 30;
        return o;
    }
    Engine& engine() { return runtime.engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step();
    }
    Image Frame() {
        Engine::Scope use(engine());
        return front->renderer().ReadFrame();
    }
    std::string Shown(const std::string& path) {
        SceneObject* o = engine().Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    // Runs a component's operation on an object, as a button bound to it would.
    void Call(const std::string& path, const std::string& operation) {
        Engine::Scope use(engine());
        SceneObject* o = engine().Find(path);
        const size_t dot = operation.find('.');
        const TypeInfo* type = Registry::Find(operation.substr(0, dot));
        const OpInfo* op = type ? type->Op(operation.substr(dot + 1)) : nullptr;
        ASSERT_TRUE(o && op) << path << " " << operation;
        CallBinding(Binding{o, type, op, {}, path + ":" + operation});
    }

    Runtime runtime;
    std::unique_ptr<FrontEnd> front;
};

// Both stepped one frame at a time, in turn.
void Interleave(Game& a, Game& b, int frames) {
    for (int i = 0; i < frames; ++i) {
        a.Frames(1);
        b.Frames(1);
    }
}

bool SamePixels(const Image& x, const Image& y) {
    return x.width == y.width && x.height == y.height && x.rgba == y.rgba;
}

// A folder of the test's own, gone afterwards.
struct Folder {
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
    fs::path path = fs::temp_directory_path() / ("velmora-two-games-" + std::to_string(::getpid()));
};

TEST(TwoEnginesTest, TwoGamesSideBySideDrawLoadAndSaveTheirOwn) {
    Log::SetEcho(false);
    Folder folder;
    const fs::path& root = folder.path;
    constexpr int kSettle = 30, kReward = 360, kAfter = 15;  // frames of 1/30 s
    // What each draws alone.
    Image aloneA, aloneB, aloneBLater;
    {
        Game a(root / "aloneA", "Ann", 120);
        a.Frames(kSettle);
        aloneA = a.Frame();
    }
    {
        Game b(root / "aloneB", "Bea", 4500);
        b.Frames(kSettle);
        aloneB = b.Frame();
        b.Frames(kReward + 1 + kAfter);
        aloneBLater = b.Frame();
    }
    ASSERT_FALSE(SamePixels(aloneA, aloneB));  // the name and the coins differ

    auto a = std::make_unique<Game>(root / "A", "Ann", 120);
    auto bOwner = std::make_unique<Game>(root / "B", "Bea", 4500);
    Game& b = *bOwner;
    Interleave(*a, b, kSettle);
    EXPECT_TRUE(SamePixels(a->Frame(), aloneA));
    EXPECT_TRUE(SamePixels(b.Frame(), aloneB));
    EXPECT_EQ(a->Shown(kCoins), "120");
    EXPECT_EQ(b.Shown(kCoins), "4500");

    // Each engine has its own renderer, content store, data folder, components and log.
    Renderer* rendererA;
    AssetStore* storeA;
    AdsInappManager* adsA;
    StoreMangr* shopA;
    {
        Engine::Scope use(a->engine());
        rendererA = Renderer::Current();
        storeA = AssetStore::Current();
        adsA = AdsInappManager::instance.get();
        shopA = StoreMangr::instance.get();
        EXPECT_EQ(rendererA, &a->front->renderer());
        EXPECT_EQ(storeA, &a->runtime.assets());
        EXPECT_EQ(Files::DataFolder(), root / "A");
        Log::Error("a line of the first game");
    }
    {
        Engine::Scope use(b.engine());
        EXPECT_EQ(Renderer::Current(), &b.front->renderer());
        EXPECT_EQ(AssetStore::Current(), &b.runtime.assets());
        EXPECT_EQ(Files::DataFolder(), root / "B");
        ASSERT_NE(AdsInappManager::instance.get(), nullptr);
        ASSERT_NE(StoreMangr::instance.get(), nullptr);
        EXPECT_NE(AdsInappManager::instance.get(), adsA);
        EXPECT_NE(StoreMangr::instance.get(), shopA);
        EXPECT_FALSE(Log::Contains("a line of the first game"));
        // A picture the menu does not show, loaded here, is charged to this game's store alone.
        const size_t chargedA = a->runtime.assets().Charged(), chargedB = b.runtime.assets().Charged();
        std::string error;
        ASSERT_TRUE(AssetStore::Current()->Get<Sprite>("sprites/dresses/dress_09.svg", error)) << error;
        EXPECT_GT(b.runtime.assets().Charged(), chargedB);
        EXPECT_EQ(a->runtime.assets().Charged(), chargedA);
    }
    {
        Engine::Scope use(a->engine());
        EXPECT_TRUE(Log::Contains("a line of the first game"));
    }

    // The first game's player watches an ad for coins; the other's store is untouched. Each then
    // captures its screen into its own folder.
    a->Call("MenuManager", "MenuScript.OpenStore");
    a->Call("StoreCanvas", "StoreMangr.WatchAd500Coins");
    Interleave(*a, b, kReward);
    EXPECT_EQ(a->Shown(kCoins), "620");
    EXPECT_EQ(b.Shown(kCoins), "4500");
    for (Game* g : {a.get(), &b}) {
        Engine::Scope use(g->engine());
        ScreenCapture::CaptureScreenshot(g == &b ? "second.png" : "first.png");
    }
    Interleave(*a, b, 1);
    a.reset();

    // The second game goes on as it would have alone, with its own renderer still current to it.
    b.Frames(kAfter);
    EXPECT_TRUE(SamePixels(b.Frame(), aloneBLater));
    {
        Engine::Scope use(b.engine());
        EXPECT_EQ(Renderer::Current(), &b.front->renderer());
        EXPECT_EQ(AssetStore::Current(), &b.runtime.assets());
    }
    bOwner.reset();  // its last save, and its capture written
    EXPECT_TRUE(fs::is_regular_file(root / "A/first.png"));
    EXPECT_TRUE(fs::is_regular_file(root / "B/second.png"));
    EXPECT_FALSE(fs::exists(root / "A/second.png"));
    EXPECT_FALSE(fs::exists(root / "B/first.png"));
    Image shot;
    std::string error;
    ASSERT_TRUE(Png::DecodeFile(root / "B/second.png", shot, error)) << error;
    EXPECT_EQ(shot.width, 1080);

    // Each folder's store holds its own game's values.
    for (auto [game, name, coins] : {std::tuple{"A", "Ann", 620}, std::tuple{"B", "Bea", 4500}}) {
        Prefs stored(root / game);
        stored.Load();
        EXPECT_EQ(stored.GetString(PrefKeys::PlayerName), name) << game;
        EXPECT_EQ(stored.GetInt(PrefKeys::TotalCash), coins) << game;
    }
}

}  // namespace
}  // namespace vel::game
