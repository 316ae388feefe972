/*
 * Plays two ad networks from a profile: the outcome of a load or show is decided when the game
 * asks, and the answer is queued to reach the game in a later frame. PlatformEvents drives this by
 * taking the time and frame number, advancing the ad on screen and then delivering due answers if
 * the screen is free. Both networks share one Core with its clock, queue, screen and frequency
 * caps, so an ad of one blocks a show of the other. Primary ads are objects found by number, while
 * secondary placements are found by name and answer through a listener.
 */
#include "platform/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimCore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel::ads {

const char* NetName(Net net) {
    return net == Net::Primary ? "primary" : "secondary";
}

using Core = SimulatedAds::Core;

struct Core::History {
    RecentLog<json> requests{kKept}, shows{kKept}, callbacks{kKept};
};

// The three references bind to logs inside history, which works because history is declared before
// them and is therefore built first. Declaring it after them would bind them through a pointer not
// yet set.
Core::Core()
    : history(std::make_unique<History>()),
      requests(history->requests),
      shows(history->shows),
      callbacks(history->callbacks) {}

// Defaulted here because unique_ptr can delete a History only where that type is complete.
Core::~Core() = default;

double Ms(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

// ---- the queue of answers -------------------------------------------------------------------------

void Core::After(double seconds, std::function<void()> fn) {
    // Stores the asking frame, which Deliver uses to hold the job back, and a growing number that
    // settles ties. With now at 10, a delay of 0.5 falls due at 10.5; a delay of 0 is due at once
    // but still waits for a later frame.
    queue.push_back({now + seconds, nextSeq++, frame, std::move(fn)});
}

void Core::Deliver() {
    // What is due and was asked for before this frame, in the order it falls due; answers that these
    // callbacks ask for wait for a later frame.
    std::vector<Pending> due;
    // Moves the jobs to keep to the front and the due ones to the back. The 1e-9 lets a job count
    // as due when rounding puts its time a hair after now.
    auto keep = std::partition(queue.begin(), queue.end(),
                               [&](const Pending& p) { return !(p.due <= now + 1e-9 && p.frame < frame); });
    std::move(keep, queue.end(), std::back_inserter(due));
    // The due jobs leave the queue before the first one runs, because a job may call After, and
    // growing the vector in the middle of a walk would invalidate its iterators.
    queue.erase(keep, queue.end());
    // The partition does not keep order, so it is restored here; jobs due at the same time run in
    // the order they were asked for.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& p : due) p.fn();
}

void Core::Request(Net net, const std::string& call, const std::string& unit, const std::string& format) {
    json r = {{"t", Ms(now)}, {"network", NetName(net)}, {"call", call}};
    if (!unit.empty()) r["unit"] = unit;
    if (!format.empty()) r["format"] = format;
    requests.Push(std::move(r));
}

void Core::Callback(Net net, const std::string& name, const std::string& unit, const std::string& detail) {
    json c = {{"t", Ms(now)}, {"network", NetName(net)}, {"callback", name}};
    if (!unit.empty()) c["unit"] = unit;
    if (!detail.empty()) c["detail"] = detail;
    callbacks.Push(std::move(c));
}

void Core::Carried(const RequestPrivacy& privacy) {
    // Writes into the newest entry, so it has to come straight after its own Request; another
    // Request in between would receive these fields instead.
    json& r = requests.back();
    r["personalised"] = privacy.personalised;
    r["childDirected"] = privacy.childDirected;
    if (privacy.maxRating != ContentRating::Unspecified) r["maxRating"] = RatingName(privacy.maxRating);
}

namespace {
// Gives the name of the unit's cap, or null when the profile does not list the unit or gives it no
// cap. The pointer leads into the profile itself.
const std::string* CapOf(const AdProfile& profile, Net net, const std::string& unit) {
    const NetworkPlan& plan = net == Net::Primary ? profile.primary : profile.secondary;
    const auto it = plan.units.find(unit);
    if (it == plan.units.end() || it->second.cap.empty()) return nullptr;
    return &it->second.cap;
}
}  // namespace

// Counts by the cap's name, so units that name the same cap share its shows, even across the two
// networks. With 2 shows allowed in 60 seconds and shows at 10 and 30, a call at 50 counts two and
// is capped; at 70 the show at 10 is dropped, one is left and the unit is free again.
bool Core::Capped(Net net, const std::string& unit) {
    const std::string* key = CapOf(profile, net, unit);
    if (!key) return false;
    // Throws for a name that is not in the caps table, so the profile has to define each cap its
    // units use.
    const CapPlan& cap = profile.caps.at(*key);
    std::deque<double>& times = capShows[*key];
    while (!times.empty() && times.front() <= now - cap.seconds + 1e-9) times.pop_front();
    return static_cast<int>(times.size()) >= cap.shows;
}

void Core::CountShow(Net net, const std::string& unit) {
    // Appending keeps the oldest show at the front, where Capped removes it. Both show paths call
    // this after their checks, so a refused show does not use up the cap.
    if (const std::string* key = CapOf(profile, net, unit)) capShows[*key].push_back(now);
}

const char* Core::NameOf(UnitState state) {
    switch (state) {
        case UnitState::None:
            return "none";
        case UnitState::Loading:
            return "loading";
        case UnitState::Loaded:
            return "loaded";
        case UnitState::Failed:
            return "failed";
        case UnitState::Showing:
            return "showing";
        case UnitState::FailedToShow:
            return "failedToShow";
        case UnitState::Shown:
            return "shown";
        case UnitState::Destroyed:
            return "destroyed";
    }
    return "?";
}

// Creates the record, in state None, on first use. The reference stays valid while other units are
// added, because a std::map does not move its entries.
Core::UnitRecord& Core::Record(Net net, const std::string& unit) {
    return (net == Net::Primary ? primaryUnits : secondaryUnits)[unit];
}

// Returns whether the load fills and writes its delay to after. Each call with a known unit uses
// up one answer, so it is to be called once per load. A unit the profile lacks gets no fill
// without delay.
bool Core::Answer(Net net, const std::string& unit, double& after) {
    const NetworkPlan& plan = net == Net::Primary ? profile.primary : profile.secondary;
    UnitRecord& rec = Record(net, unit);
    after = 0;
    const auto it = plan.units.find(unit);
    if (it == plan.units.end()) {
        if (!rec.reportedMissing)
            Log::Error("ad profile " + profile.file + ": " +
                       (net == Net::Primary ? "primary.units" : "secondary.placements") + " has no \"" +
                       unit + "\"; its loads fail");
        rec.reportedMissing = true;
        return false;
    }
    const UnitPlan& u = it->second;
    after = u.after;
    if (u.fillRate) {
        // Keeps the top 53 bits, as many as a double holds exactly, and scales them to a value
        // from 0 up to but not including 1. A rate of 0 therefore never fills and a rate of 1
        // always does.
        const double draw = static_cast<double>(rng() >> 11) * 0x1.0p-53;
        ++rec.answered;
        return draw < *u.fillRate;
    }
    // Walks the list and then stays on its last entry: with true, false the first load fills and
    // all later ones fail. The list has to hold at least one entry.
    const size_t i = std::min(rec.answered++, u.loads.size() - 1);
    return u.loads[i];
}

// ---- the primary network's ad objects ---------------------------------------------------------------

uint64_t Core::Register(AnyAd ad, AdFormat format, const std::string& unit) {
    // Numbers start at 1 and are not reused, so the 0 of an unbound Handle, or the number of a
    // forgotten ad, finds nothing.
    const uint64_t id = nextObject++;
    objects[id] = Object{ad, format, unit};
    // The record belongs to the unit, not to the object: two ads of one unit share it, and it
    // remains after both are forgotten.
    UnitRecord& rec = Record(Net::Primary, unit);
    rec.format = FormatName(format);
    return id;
}

void Core::Forget(uint64_t id) {
    objects.erase(id);
}

// Null once the ad is forgotten. Queued answers keep the number and look it up again, since a kept
// pointer could dangle by then.
Core::Object* Core::Find(uint64_t id) {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

namespace {

// What every simulated ad object holds: its number and a weak hold on the networks.
struct Handle {
    std::weak_ptr<Core> core;
    uint64_t id = 0;
    Handle() = default;
    // Not copyable, because the destructor forgets the number, and a copy going away would
    // unregister an ad still in use.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void Bind(std::weak_ptr<Core> c, uint64_t i) {
        core = std::move(c);
        id = i;
    }
    // The Core holds a plain pointer to the ad, so the ad's end has to remove the entry; answers
    // still queued then find nothing. After Destroy the number is already gone and erasing it
    // again does nothing.
    ~Handle() {
        if (auto c = core.lock()) c->Forget(id);
    }
    void Load(const AdRequest& request) const {
        if (auto c = core.lock()) c->LoadPrimary(id, request.Privacy());
    }
    void Show() const {
        if (auto c = core.lock()) c->ShowPrimary(id);
    }
    bool Loaded() const {
        auto c = core.lock();
        const Core::Object* o = c ? c->Find(id) : nullptr;
        return o && o->loaded;
    }
    void Destroy() const {
        auto c = core.lock();
        Core::Object* o = c ? c->Find(id) : nullptr;
        // A second Destroy, or one after the networks are gone, ends here and records nothing.
        if (!o) return;
        c->Record(Net::Primary, o->unit).state = Core::UnitState::Destroyed;
        c->Request(Net::Primary, "destroy", o->unit, FormatName(o->format));
        // Comes last, since it erases the entry that o points to.
        c->Forget(id);
    }
};

class SimBanner : public BannerView {
  public:
    Handle h;
    void LoadAd(const AdRequest& request) override { h.Load(request); }
    void Show() override { Visible(true); }
    void Hide() override { Visible(false); }
    void Destroy() override { h.Destroy(); }

  private:
    // Sets the flag whether or not the banner has loaded. Loading leaves the flag alone, so a Hide
    // made while a load is pending still holds when the answer comes.
    void Visible(bool shown) {
        auto c = h.core.lock();
        Core::Object* o = c ? c->Find(h.id) : nullptr;
        if (!o) return;
        o->visible = shown;
        c->Request(Net::Primary, shown ? "show" : "hide", o->unit, "banner");
    }
};

// An interstitial or a rewarded ad: loaded, asked, shown and destroyed alike.
template <class Base>
class SimFullScreen : public Base {
  public:
    Handle h;
    void LoadAd(const AdRequest& request) override { h.Load(request); }
    bool IsLoaded() const override { return h.Loaded(); }
    void Show() override { h.Show(); }
    void Destroy() override { h.Destroy(); }
};
using SimInterstitial = SimFullScreen<InterstitialAd>;
using SimRewarded = SimFullScreen<RewardedAd>;

// Made by LoadAppOpenAd after a load has filled, hence no LoadAd of its own and no event for it in
// FireLoaded.
class SimAppOpen : public AppOpenAd {
  public:
    Handle h;
    void Show() override { h.Show(); }
    void Destroy() override { h.Destroy(); }
};

// Chooses the event at compile time, because a banner names its events differently. std::visit
// needs this to compile for each type in the variant, including AppOpenAd, for which it fires
// nothing.
template <class Ad>
void FireLoaded(Ad* ad, bool fill) {
    if constexpr (std::is_same_v<Ad, BannerView>) {
        if (fill)
            ad->OnBannerAdLoaded.Fire();
        else
            ad->OnBannerAdLoadFailed.Fire(AdError{3, "No fill"});
    } else if constexpr (!std::is_same_v<Ad, AppOpenAd>) {
        if (fill)
            ad->OnAdLoaded.Fire();
        else
            ad->OnAdFailedToLoad.Fire(AdError{3, "No fill"});
    }
}

}  // namespace

// Decides the outcome now and lets the queued job only report it, so a unit's listed answers go to
// its loads in the order they were made, whatever the delays.
void Core::LoadPrimary(uint64_t id, const RequestPrivacy& privacy) {
    Object* o = Find(id);
    if (!o) return;
    Request(Net::Primary, "load", o->unit, FormatName(o->format));
    Carried(privacy);
    double after = 0;
    // A capped unit answers no fill, as a network does past the cap its console sets.
    const bool capped = Capped(Net::Primary, o->unit);
    // A capped load skips Answer, which leaves the unit's place in its list and the random
    // sequence untouched; its delay stays 0.
    const bool fill = !capped && Answer(Net::Primary, o->unit, after);
    // A new load gives up the ad held so far, so IsLoaded says no until the answer arrives.
    o->loaded = false;
    Record(Net::Primary, o->unit).state = Core::UnitState::Loading;
    After(after, [this, id, fill, capped] {
        Object* obj = Find(id);
        if (!obj) return;
        obj->loaded = fill;
        Record(Net::Primary, obj->unit).state = fill ? Core::UnitState::Loaded : Core::UnitState::Failed;
        Callback(Net::Primary, fill ? "loaded" : "failedToLoad", obj->unit, capped ? "frequency cap" : "");
        // Runs the game's handlers after the state is set, so a handler may show the ad straight
        // away. A handler may also destroy the ad, so obj is not to be used after this.
        std::visit([fill](auto* ad) { FireLoaded(ad, fill); }, obj->ad);
    });
}

void Core::ShowPrimary(uint64_t id) {
    Object* o = Find(id);
    if (!o) return;
    const std::string unit = o->unit;
    const AdFormat format = o->format;
    Request(Net::Primary, "show", unit, FormatName(format));
    const ViewerPlan& plan = profile.primary.Viewer(format);
    std::string why;
    // The first reason that applies is the one reported, and an empty why means the show goes
    // ahead.
    if (!o->loaded)
        why = "the ad is not loaded";
    else if (screen)
        why = "another ad is on screen";
    else if (Capped(Net::Primary, unit))
        why = "frequency cap reached";
    else if (plan.does == ViewerAction::Fail)
        why = "the ad failed to show";
    if (!why.empty()) {
        // A refused show uses up a loaded ad, even when another ad was merely in the way. If it
        // was not loaded, the unit's state is left alone and may still say loading.
        if (o->loaded) {
            o->loaded = false;
            Record(Net::Primary, unit).state = Core::UnitState::FailedToShow;
        }
        // Going through the queue keeps the failure event from firing inside the game's own call
        // to Show.
        After(0, [this, id, why] {
            Object* obj = Find(id);
            if (!obj) return;
            Callback(Net::Primary, "failedToShow", obj->unit, why);
            const AdError e{1, why};
            std::visit(
                [&](auto* ad) {
                    using Ad = std::remove_pointer_t<decltype(ad)>;
                    if constexpr (std::is_same_v<Ad, AppOpenAd>)
                        ad->OnAdFailedToPresentFullScreenContent.Fire(e);
                    else if constexpr (!std::is_same_v<Ad, BannerView>)
                        ad->OnAdFailedToShow.Fire(e);
                },
                obj->ad);
        });
        return;
    }
    // One load is good for one show.
    o->loaded = false;
    Record(Net::Primary, unit).state = Core::UnitState::Showing;
    Screen s{Net::Primary, format, unit, id};
    s.plan = plan;
    // Comes after Capped was asked, so the show does not count against itself.
    CountShow(Net::Primary, unit);
    Open(std::move(s));
    // PlatformEvents delivers nothing while screen is set, so this event waits along with other
    // answers for as long as that lasts.
    After(0, [this, id] {
        Object* obj = Find(id);
        if (!obj) return;
        Callback(Net::Primary, "opened", obj->unit);
        std::visit(
            [&](auto* ad) {
                using Ad = std::remove_pointer_t<decltype(ad)>;
                if constexpr (std::is_same_v<Ad, AppOpenAd>)
                    ad->OnAdDidPresentFullScreenContent.Fire();
                else if constexpr (!std::is_same_v<Ad, BannerView>)
                    ad->OnAdOpening.Fire();
            },
            obj->ad);
    });
}

// ---- the service -------------------------------------------------------------------------------------

SimulatedAds::SimulatedAds(Engine& engine, AdProfile profile, bool window, uint64_t seed)
    : core_(std::make_shared<Core>()) {
    core_->engine = &engine;
    core_->window = window;
    // A seed in the profile wins over the caller's. It has to be read before the next line moves
    // the profile away.
    core_->rng.seed(profile.seed.value_or(seed));
    core_->profile = std::move(profile);
    Engine::Scope scope(engine);
    // The one object serves as both networks, hence the two arguments.
    AdNetworks::Install(this, this);
}

SimulatedAds::~SimulatedAds() {
    if (World::CurrentOrNull()) {
        Engine::Scope scope(*core_->engine);
        AdNetworks::Install(nullptr, nullptr);
    }
}

void SimulatedAds::PlatformEvents() {
    // The networks keep the device's time: a full-screen ad runs its length while the game under it
    // stands still.
    core_->now = Time::DeviceNow();
    // The time and the frame are set before anything else, as Deliver compares each job with both.
    core_->frame = Time::Frame();
    // Runs before the test of screen, so if it clears the screen, waiting answers go out in this
    // same frame.
    core_->AdvanceScreen();
    // Answers that fell due while an ad covered the game reach it once the ad has closed (Finish).
    if (!core_->screen) core_->Deliver();
}

void SimulatedAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    Core& c = *core_;
    c.Request(Net::Primary, "initialize", "");

    // The job refers to the Core without owning it, because the Core's queue owns the job; a
    // shared_ptr in here would keep the Core alive through itself.
    c.After(c.profile.primary.initAfter, [&c, done = std::move(done)] {
        InitializationStatus::Map map;
        bool ready = false;
        for (const auto& [name, isReady] : c.profile.primary.adapters) {
            map.emplace_back(name, AdapterStatus{isReady ? AdapterState::Ready : AdapterState::NotReady,
                                                 isReady ? "Ready" : "Not ready", 0});
            ready = ready || isReady;
        }
        // One ready adapter is enough, and an empty list counts as not ready. The game is answered
        // either way and reads the details from the map.
        c.primaryInitialized = ready;
        c.Callback(Net::Primary, "initialized", "", ready ? "ready" : "no ready adapter");
        if (done) done(InitializationStatus(std::move(map)));
    });
}

std::unique_ptr<BannerView> SimulatedAds::CreateBannerView(const std::string& unit, AdSize size,
                                                           AdPosition position) {
    auto ad = std::make_unique<SimBanner>();
    // The caller will own the ad, while the Core keeps a plain pointer that the ad's Handle
    // removes when it goes.
    const uint64_t id = core_->Register(ad.get(), AdFormat::Banner, unit);
    ad->h.Bind(core_, id);
    Core::Object* o = core_->Find(id);
    o->size = size;
    o->position = position;
    core_->Request(Net::Primary, "create", unit, "banner");
    // Adds to the entry pushed just above, so no other request may be recorded in between.
    core_->requests.back()["size"] = {size.width, size.height};
    core_->requests.back()["adaptive"] = size.adaptive;
    return ad;
}

std::unique_ptr<InterstitialAd> SimulatedAds::CreateInterstitialAd(const std::string& unit) {
    auto ad = std::make_unique<SimInterstitial>();
    ad->h.Bind(core_, core_->Register(ad.get(), AdFormat::Interstitial, unit));
    return ad;
}

std::unique_ptr<RewardedAd> SimulatedAds::CreateRewardedAd(const std::string& unit) {
    auto ad = std::make_unique<SimRewarded>();
    ad->h.Bind(core_, core_->Register(static_cast<RewardedAd*>(ad.get()), AdFormat::Rewarded, unit));
    return ad;
}

void SimulatedAds::LoadAppOpenAd(
    const std::string& unit, ScreenOrientation, const AdRequest& request,
    std::function<void(std::unique_ptr<AppOpenAd>, std::optional<AdError>)> done) {
    Core& c = *core_;
    c.Request(Net::Primary, "load", unit, "appOpen");
    c.Carried(request.Privacy());
    // Starts the record afresh but carries the count of answers over; without it each load would
    // get the first entry of the unit's list again.
    c.Record(Net::Primary, unit) = {"appOpen", Core::UnitState::Loading,
                                    c.Record(Net::Primary, unit).answered};
    double after = 0;
    const bool capped = c.Capped(Net::Primary, unit);
    const bool fill = !capped && c.Answer(Net::Primary, unit, after);
    std::weak_ptr<Core> weak = core_;
    // No ad object exists yet, so the job carries the unit's name instead of a number, and the
    // game has nothing to destroy that would call the load off.
    c.After(after, [&c, weak, unit, fill, capped, done = std::move(done)] {
        c.Record(Net::Primary, unit).state = fill ? Core::UnitState::Loaded : Core::UnitState::Failed;
        c.Callback(Net::Primary, fill ? "loaded" : "failedToLoad", unit, capped ? "frequency cap" : "");
        if (!fill) {
            if (done) done(nullptr, AdError{3, "No fill"});
            return;
        }
        auto ad = std::make_unique<SimAppOpen>();
        // The Handle gets the weak hold, since the game may keep the ad longer than the networks
        // exist.
        ad->h.Bind(weak, c.Register(static_cast<AppOpenAd*>(ad.get()), AdFormat::AppOpen, unit));
        c.Find(ad->h.id)->loaded = true;
        c.Record(Net::Primary, unit).state = Core::UnitState::Loaded;
        // Hands the ad over to the game. With no done, the ad ends with this job and its Handle
        // unregisters it.
        if (done) done(std::move(ad), std::nullopt);
    });
}

AdSize SimulatedAds::AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) {
    // Portrait takes a sixth of the width, held between 50 and 90: 360 gives 60, 240 gives 50
    // rather than 40, and 600 gives 90 rather than 100.
    return {width, orientation == ScreenOrientation::Portrait ? std::clamp(width / 6, 50, 90) : 50, true};
}

// ---- the secondary network -----------------------------------------------------------------------------

void SimulatedAds::Initialize(const std::string& gameId, bool testMode,
                              SecondaryInitializationListener* listener) {
    Core& c = *core_;
    c.Request(Net::Secondary, "initialize", "", testMode ? "test mode" : "");
    c.requests.back()["gameId"] = gameId;
    // The listener is a plain pointer the game owns, so a weak token goes with it and is tested
    // before each call. If the listener has gone, the state and the report are still brought up to
    // date.
    std::weak_ptr<void> alive = listener ? listener->Alive() : std::weak_ptr<void>();
    c.After(c.profile.secondary.initAfter, [&c, listener, alive] {
        const bool ok = c.profile.secondary.initSucceeds;
        // Set before the listener is told, so a Load made from OnInitializationComplete already
        // finds the network ready.
        c.secondaryInitialized = ok;
        c.Callback(Net::Secondary, ok ? "initializationComplete" : "initializationFailed", "");
        if (!listener || alive.expired()) return;
        if (ok)
            listener->OnInitializationComplete();
        else
            listener->OnInitializationFailed(InitializationError::InternalError,
                                             "initialization failed (as the ad profile says)");
    });
}

void SimulatedAds::SetPrivacy(const RequestPrivacy& privacy) {
    Core& c = *core_;
    // Loads and shows from here on report these values; entries already recorded keep the ones
    // they had.
    c.secondaryPrivacy = privacy;
    c.Request(Net::Secondary, "setPrivacy", "");
    c.Carried(privacy);
}

void SimulatedAds::Load(const std::string& placementId, SecondaryLoadListener* listener) {
    Core& c = *core_;
    c.Request(Net::Secondary, "load", placementId);
    c.Carried(c.secondaryPrivacy);
    std::weak_ptr<void> alive = listener ? listener->Alive() : std::weak_ptr<void>();
    double after = 0;
    const bool ready = c.secondaryInitialized;
    const bool capped = ready && c.Capped(Net::Secondary, placementId);
    // A load before initialization, or over the cap, takes no answer from the profile and fails
    // with no delay.
    const bool fill = ready && !capped && c.Answer(Net::Secondary, placementId, after);
    Core::UnitRecord& rec = c.Record(Net::Secondary, placementId);
    // A placement that is already loaded can still be shown while it loads again. The answer then
    // sets the state either way, so a failed second load ends that.
    if (rec.state != Core::UnitState::Loaded) rec.state = Core::UnitState::Loading;
    c.After(after, [&c, listener, alive, placementId, fill, ready, capped] {
        c.Record(Net::Secondary, placementId).state =
            fill ? Core::UnitState::Loaded : Core::UnitState::Failed;
        c.Callback(Net::Secondary, fill ? "adLoaded" : "failedToLoad", placementId,
                   !ready   ? "not initialized"
                   : capped ? "frequency cap"
                            : "");
        if (!listener || alive.expired()) return;
        if (fill)
            listener->OnZephraAdsAdLoaded(placementId);
        else
            listener->OnZephraAdsFailedToLoad(placementId, ready ? LoadError::NoFill : LoadError::Initialize,
                                              ready ? "No fill" : "The network is not initialized");
    });
}

void SimulatedAds::Show(const std::string& placementId, SecondaryShowListener* listener) {
    Core& c = *core_;
    c.Request(Net::Secondary, "show", placementId);
    c.Carried(c.secondaryPrivacy);
    std::weak_ptr<void> alive = listener ? listener->Alive() : std::weak_ptr<void>();
    Core::UnitRecord& rec = c.Record(Net::Secondary, placementId);
    // A placement's format is the game's business: the profile says which it is (interstitial when not).
    const auto planned = c.profile.secondary.units.find(placementId);
    const AdFormat format = planned != c.profile.secondary.units.end() && planned->second.format
                                ? *planned->second.format
                                : AdFormat::Interstitial;
    rec.format = FormatName(format);
    const ViewerPlan& plan = c.profile.secondary.Viewer(format);
    ShowError error = ShowError::Unknown;
    std::string why;
    // The checks run in this order and the first to fail names the error. The first three leave
    // the state alone, so a loaded placement refused because another ad is on screen can be shown
    // later without a new load; the last two use it up.
    if (!c.secondaryInitialized) {
        error = ShowError::NotInitialized, why = "the network is not initialized";
    } else if (rec.state != Core::UnitState::Loaded) {
        error = ShowError::NotReady, why = "the placement is not loaded";
    } else if (c.screen) {
        error = ShowError::AlreadyShowing, why = "another ad is on screen";
    } else if (c.Capped(Net::Secondary, placementId)) {
        error = ShowError::NotReady, why = "frequency cap reached";
        rec.state = Core::UnitState::FailedToShow;
    } else if (plan.does == ViewerAction::Fail) {
        error = ShowError::VideoPlayerError, why = "the ad failed to show";
        rec.state = Core::UnitState::FailedToShow;
    }
    if (!why.empty()) {
        c.After(0, [&c, listener, alive, placementId, error, why] {
            c.Callback(Net::Secondary, "showFailure", placementId, why);
            if (listener && !alive.expired()) listener->OnZephraAdsShowFailure(placementId, error, why);
        });
        return;
    }
    // Leaving the loaded state means that another Show needs another Load.
    rec.state = Core::UnitState::Showing;
    Core::Screen s{Net::Secondary, format, placementId};
    s.listener = listener;
    // Kept beside the pointer so that whoever calls the listener from the screen can first test
    // that it still exists.
    s.listenerAlive = alive;
    s.plan = plan;
    c.CountShow(Net::Secondary, placementId);
    c.Open(std::move(s));
    // Queued, so the listener hears of the start after Show has returned, not from within it.
    c.After(0, [&c, listener, alive, placementId] {
        c.Callback(Net::Secondary, "showStart", placementId);
        if (listener && !alive.expired()) listener->OnZephraAdsShowStart(placementId);
    });
}

}  // namespace vel::ads
