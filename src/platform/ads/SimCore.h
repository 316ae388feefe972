#pragma once

// The simulated networks' shared state. Ad objects hold it weakly, so one that outlives the networks
// (a persistent ad manager at the end of a run) does nothing.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/ads/SimulatedAds.h"
#include "platform/core/RecentLog.h"
#include "platform/core/Ref.h"

namespace vel {
class Sprite;
}

namespace vel::ads {

enum class Net { Primary, Secondary };

// The test-ad screen's and the banners' lines of text, drawn once each, with kept buffers for the
// lookup key and the texts built while drawing, so a frame showing a banner allocates nothing.
struct LabelCache {
    std::map<std::string, std::shared_ptr<Sprite>> drawn;
    std::string key;
    std::string text;
};

struct SimulatedAds::Core {
    using json = nlohmann::json;
    using AnyAd = std::variant<BannerView*, InterstitialAd*, RewardedAd*, AppOpenAd*>;

    struct Object {
        AnyAd ad;
        AdFormat format;
        std::string unit;
        bool loaded = false;
        // A banner view: its size and anchor, and whether it is shown (a loaded banner is, until hidden).
        AdSize size;
        AdPosition position = AdPosition::Top;
        bool visible = true;
    };
    // Where an ad unit stands, as the report shows it.
    enum class UnitState { None, Loading, Loaded, Failed, Showing, FailedToShow, Shown, Destroyed };
    static const char* NameOf(UnitState state);
    struct UnitRecord {
        std::string format;
        UnitState state = UnitState::None;
        size_t answered = 0;
        bool reportedMissing = false;
    };
    struct Pending {
        double due;
        uint64_t seq;
        uint64_t frame;  // asked for in this frame: delivered in a later one
        std::function<void()> fn;
    };
    // The full-screen ad on screen.
    struct Screen {
        Net net;
        AdFormat format;
        std::string unit;
        uint64_t object = 0;                // the primary network's ad object
        std::weak_ptr<void> listenerAlive;  // the secondary network's show listener
        SecondaryShowListener* listener = nullptr;
        double started = 0;
        ViewerPlan plan;
        bool rewarded = false;  // the reward came (the countdown ran out)
        bool closeAsked = false;
    };

    Engine* engine = nullptr;
    AdProfile profile;
    bool window = false;
    std::mt19937_64 rng;
    double now = 0;
    uint64_t frame = 0;
    uint64_t nextSeq = 1;
    uint64_t nextObject = 1;
    std::vector<Pending> queue;
    std::map<uint64_t, Object> objects;
    std::map<std::string, UnitRecord> primaryUnits, secondaryUnits;
    bool primaryInitialized = false;
    bool secondaryInitialized = false;
    std::optional<Screen> screen;
    // The report's recent history: a long run keeps the last kKept of each and counts the rest. The
    // records are JSON, held apart (in SimulatedAds.cpp) so that this header needs no JSON library.
    static constexpr size_t kKept = 1024;
    struct History;
    std::unique_ptr<History> history;
    RecentLog<json>&requests, &shows, &callbacks;
    RequestPrivacy secondaryPrivacy;                     // what the secondary network's requests carry
    std::map<std::string, std::deque<double>> capShows;  // each frequency cap's shows, by time
    LabelCache labels;                                   // the screen's lines of text, drawn

    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void After(double seconds, std::function<void()> fn);
    void Deliver();
    // Records a call of the game and a callback to it, for the report.
    void Request(Net net, const std::string& call, const std::string& unit, const std::string& format = "");
    // Adds what a load or show carried about the player to the request just recorded.
    void Carried(const RequestPrivacy& privacy);
    void Callback(Net net, const std::string& name, const std::string& unit, const std::string& detail = "");
    UnitRecord& Record(Net net, const std::string& unit);
    // The profile's answer for the next load of a unit: fill or not, and after how long.
    bool Answer(Net net, const std::string& unit, double& after);
    // Whether the unit's frequency cap holds now (its shows within the cap's seconds reached its count),
    // and the count of a show that went on screen.
    bool Capped(Net net, const std::string& unit);
    void CountShow(Net net, const std::string& unit);

    uint64_t Register(AnyAd ad, AdFormat format, const std::string& unit);
    void Forget(uint64_t id);
    Object* Find(uint64_t id);
    void LoadPrimary(uint64_t id, const RequestPrivacy& privacy);
    // Where a banner view sits on the screen, in screen pixels.
    static Rect BannerRect(const Object& banner);
    void DrawBanners();
    void ShowPrimary(uint64_t id);

    // The viewer.
    void Open(Screen s);
    void AdvanceScreen();
    void Finish(bool completed);
};

const char* NetName(Net net);
// Seconds rounded to milliseconds, for the report.
double Ms(double seconds);

}  // namespace vel::ads
