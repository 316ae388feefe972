/*
 * Turns an ad profile, a JSON file, into an AdProfile, or into a single error line that gives the
 * place and the field. Load reads and parses the text, then passes the parsed tree to a Reader,
 * which goes from the shared viewer to the named caps and then to the two networks; that order
 * matters, because a network starts from the shared viewer and its units look caps up by name. The
 * Reader's methods return false on the first problem and the callers stop there, so one message
 * survives. Resolve turns a run's argument into a path for Load, while LoadFolder and LoadForCheck
 * call Load on many files and collect errors instead of stopping. UnknownUnits works later, on a
 * loaded profile, using the positions saved while its units were read.
 */
#include "platform/ads/AdProfile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/JsonDoc.h"
#include "platform/core/World.h"
#include "platform/io/FileBytes.h"

namespace vel::ads {

namespace {

using json = nlohmann::json;
// 1 << 20 is 1,048,576 bytes. Load passes it to the file reader as the size limit, before any
// parsing.
constexpr size_t kMaxProfileBytes = 1u << 20;
// The upper limit for the fields read through Seconds. The message there spells out 3600, so the
// two must change together.
constexpr double kMaxSeconds = 3600;
// A cap counts shows over at most a day, and at most a thousand of them: beyond that no console caps.
constexpr double kMaxCapSeconds = 86400;
// Small enough that Cap can narrow a checked count from int64_t to int without loss.
constexpr int kMaxCapShows = 1000;

// The spellings a profile may use for a format, shared by a unit's "format" and the keys of a
// viewer. Viewer also lists these names in its Keys call, so a new format has to be added in both
// places.
const std::pair<const char*, AdFormat> kFormats[] = {{"banner", AdFormat::Banner},
                                                     {"interstitial", AdFormat::Interstitial},
                                                     {"rewarded", AdFormat::Rewarded},
                                                     {"appOpen", AdFormat::AppOpen}};

// Reads one profile, remembering the first problem with the place and the field it is in.
class Reader {
  public:
    // Keeps references to `doc` and `caps`, so both must outlive the Reader. `caps` is the
    // profile's own map, which units add to as they are read.
    Reader(const JsonDoc& doc, std::string file, std::map<std::string, CapPlan>& caps)
        : doc_(doc), file_(std::move(file)), caps_(caps) {}

    // Returns false in either case, so that a check can end with `return Fail(...)`. The first
    // message wins: a later call leaves it as it is. The position is looked up from the parent and
    // the key, which is why callers pass the containing object and not the value at fault.
    bool Fail(const json& parent, const std::string& key, const std::string& field, const std::string& why) {
        if (!error_.empty()) return false;
        int line = 0, column = 0;
        doc_.Locate(parent, key, line, column);
        error_ =
            file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + field + ": " + why;
        return false;
    }
    const std::string& error() const { return error_; }

    // Only the keys listed may appear in `obj`.
    bool Keys(const json& obj, const std::string& field, std::initializer_list<const char*> allowed) {
        for (const auto& item : obj.items()) {
            // A named copy, not a structured binding: clang 14 (the fuzz build) cannot capture those.
            const std::string& k = item.key();
            // An unlisted key is an error and not ignored, so a misspelt optional field such as
            // "fillrate" is reported instead of quietly leaving a default in force.
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; })) {
                std::string names;
                for (const char* a : allowed) names += std::string(names.empty() ? "" : ", ") + a;
                return Fail(obj, k, Join(field, k), "unknown field (expected one of " + names + ")");
            }
        }
        return true;
    }
    // The key must already be known to exist, since operator[] on a const json has undefined
    // behaviour for a missing key. Callers test with contains or take the key from an iteration
    // first. It also has to run before Keys, which expects an object.
    bool Object(const json& parent, const std::string& key, const std::string& field) {
        if (parent[key].is_object()) return true;
        return Fail(parent, key, field, "expected an object");
    }
    // An absent key succeeds and leaves `out` untouched, so the caller's default or inherited
    // value stands. With `positive`, 0 is refused too: an ad's "length" must be above 0, while an
    // "after" of 0 is fine.
    bool Seconds(const json& obj, const char* key, const std::string& field, double& out,
                 bool positive = false) {
        if (!obj.contains(key)) return true;
        const json& v = obj[key];
        const std::string f = Join(field, key);
        if (!v.is_number()) return Fail(obj, key, f, "expected seconds (a number)");
        out = v.get<double>();
        if (!std::isfinite(out) || out < 0 || out > kMaxSeconds || (positive && out <= 0))
            return Fail(obj, key, f,
                        std::string("expected seconds ") + (positive ? "above 0" : "from 0") + " up to 3600");
        return true;
    }
    // Fills `out` from one entry of "units" or "placements". On failure `out` may be half filled,
    // which does no harm as long as the caller gives up the whole profile.
    bool Unit(const json& units, const std::string& id, const std::string& field, UnitPlan& out) {
        const json& u = units[id];
        if (!Object(units, id, field) || !Keys(u, field, {"loads", "fillRate", "after", "format", "cap"}))
            return false;
        if (u.contains("format")) {
            // Comparing json with text is simply false for a value that is not a string, so a
            // number or null here ends in the same error as an unknown name.
            const auto it = std::find_if(std::begin(kFormats), std::end(kFormats),
                                         [&](const auto& f) { return u["format"] == f.first; });
            if (it == std::end(kFormats))
                return Fail(u, "format", field + ".format",
                            "expected \"banner\", \"interstitial\", \"rewarded\" or \"appOpen\"");
            out.format = it->second;
        }
        // Saved for UnknownUnits, which runs when the parsed document is gone and could no longer
        // look the position up.
        doc_.Locate(units, id, out.line, out.column);
        const bool seq = u.contains("loads"), rate = u.contains("fillRate");
        // The two flags are equal when both fields are given or when neither is, and both cases
        // are refused. After this, exactly one way of answering loads is set.
        if (seq == rate) return Fail(units, id, field, "give either \"loads\" or \"fillRate\"");
        if (seq) {
            const json& l = u["loads"];
            // An empty list is refused because the last answer repeats, and an empty list has none
            // to repeat.
            if (!l.is_array() || l.empty())
                return Fail(u, "loads", field + ".loads", "expected a list of \"fill\" and \"fail\"");
            for (size_t i = 0; i < l.size(); ++i) {
                if (l[i] != "fill" && l[i] != "fail")
                    return Fail(u, "loads", field + ".loads[" + std::to_string(i) + "]",
                                "expected \"fill\" or \"fail\"");
                out.loads.push_back(l[i] == "fill");
            }
        } else {
            const json& r = u["fillRate"];
            if (!r.is_number() || r.get<double>() < 0 || r.get<double>() > 1)
                return Fail(u, "fillRate", field + ".fillRate", "expected a number from 0 to 1");
            out.fillRate = r.get<double>();
        }
        if (!Seconds(u, "after", field, out.after)) return false;
        if (!u.contains("cap")) return true;
        const json& c = u["cap"];
        if (c.is_string()) {
            const std::string name = c.get<std::string>();
            // Looks in named_ and not in caps_, because caps_ also holds the units' own caps. A
            // unit therefore cannot borrow another's cap by writing a key such as "primary:X". It
            // relies on Caps having run before the networks are read.
            if (!named_.count(name))
                return Fail(u, "cap", field + ".cap", "no cap \"" + name.substr(0, 64) + "\" under \"caps\"");
            out.cap = name;
            return true;
        }
        if (!c.is_object())
            return Fail(u, "cap", field + ".cap", "expected a cap's name or {\"shows\": N, \"seconds\": T}");
        // A cap given in place is filed under the network's key and the unit's id: unit "X" of the
        // primary network gets "primary:X". Named caps may not contain ':', so the two kinds of
        // key cannot collide, and the same id in both networks gives two separate caps.
        out.cap = unitKey_ + ":" + id;
        return Cap(u, "cap", field + ".cap", caps_[out.cap]);
    }
    // {"shows": N, "seconds": T}: at most N shows in any T seconds.
    bool Cap(const json& parent, const std::string& key, const std::string& field, CapPlan& out) {
        const json& c = parent[key];
        if (!Object(parent, key, field) || !Keys(c, field, {"shows", "seconds"})) return false;
        // Both fields are required, so CapPlan's own defaults never stand in for a missing one.
        if (!c.contains("shows") || !c.contains("seconds"))
            return Fail(parent, key, field, "a cap needs \"shows\" and \"seconds\"");
        const json& n = c["shows"];
        // The integer test comes first, so 1.5 is refused instead of being cut to 1. Zero is
        // refused as well: the least a cap can allow is one show.
        if (!n.is_number_integer() || n.get<int64_t>() < 1 || n.get<int64_t>() > kMaxCapShows)
            return Fail(c, "shows", field + ".shows",
                        "expected a whole number of shows from 1 to " + std::to_string(kMaxCapShows));
        out.shows = static_cast<int>(n.get<int64_t>());
        const json& t = c["seconds"];
        // The type is tested before the value is read, because get<double>() throws on a value
        // that is not a number. A window of 0 seconds is refused.
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() <= 0 ||
            t.get<double>() > kMaxCapSeconds)
            return Fail(c, "seconds", field + ".seconds", "expected seconds above 0 up to 86400 (a day)");
        out.seconds = t.get<double>();
        return true;
    }
    // The profile's named caps, read before the networks that name them.
    bool Caps(const json& root, std::map<std::string, CapPlan>& out) {
        if (!root.contains("caps")) return true;
        const json& c = root["caps"];
        if (!Object(root, "caps", "caps")) return false;
        for (const auto& item : c.items()) {
            const std::string& name = item.key();
            // The ':' is reserved for the keys Unit makes for caps given in place. The message
            // shows at most 64 characters of the name, so an overlong one cannot flood the error
            // line.
            if (name.empty() || name.size() > 64 || name.find(':') != std::string::npos)
                return Fail(c, name, "caps." + name.substr(0, 64),
                            "a cap's name is 1 to 64 characters without ':'");
            if (!Cap(c, name, "caps." + name, out[name])) return false;
            // Added once the cap has been read successfully; from here on units may refer to it by
            // this name.
            named_.insert(name);
        }
        return true;
    }

    // Merges the parent's "viewer" into `out`, one format at a time. The caller must have checked
    // that "viewer" exists. Formats it does not mention keep what `out` already held.
    bool Viewer(const json& parent, const std::string& field, std::map<AdFormat, ViewerPlan>& out) {
        const json& v = parent["viewer"];
        if (!Object(parent, "viewer", field) ||
            !Keys(v, field, {"banner", "interstitial", "rewarded", "appOpen"}))
            return false;
        for (const auto& [name, format] : kFormats) {
            if (!v.contains(name)) continue;
            const std::string f = Join(field, name);
            const json& p = v[name];
            if (!Object(v, name, f) || !Keys(p, f, {"does", "after", "length"})) return false;
            // Starts from the plan already in `out`, so a network's own viewer overrides the
            // shared one field by field. With a shared rewarded plan of "watch" and length 8, a
            // network entry {"after": 2} gives "watch", after 2, length 8.
            ViewerPlan plan = out.count(format) ? out[format] : ViewerPlan{};
            if (p.contains("does")) {
                static const std::pair<const char*, ViewerAction> kActions[] = {
                    {"watch", ViewerAction::Watch},
                    {"close", ViewerAction::Close},
                    {"skip", ViewerAction::Skip},
                    {"fail", ViewerAction::Fail}};
                const auto it = std::find_if(std::begin(kActions), std::end(kActions),
                                             [&](const auto& a) { return p["does"] == a.first; });
                if (it == std::end(kActions))
                    return Fail(p, "does", f + ".does",
                                "expected \"watch\", \"close\", \"skip\" or \"fail\"");
                plan.does = it->second;
            }
            if (!Seconds(p, "after", f, plan.after) || !Seconds(p, "length", f, plan.length, true))
                return false;
            // Tests the entry's own keys, so an "after" taken over from the shared plan does not
            // count. It runs after the merge, so an inherited "close" is held to the same rule.
            if (plan.does == ViewerAction::Close && !p.contains("after"))
                return Fail(v, name, f, "\"close\" needs \"after\" (seconds)");
            out[format] = plan;
        }
        return true;
    }
    // Reads one network's section; `key` is "primary" or "secondary". The section is optional, and
    // so is each field in it.
    bool Network(const json& root, const char* key, bool primary, NetworkPlan& out,
                 const std::map<AdFormat, ViewerPlan>& shared) {
        // Done before the early return, so that a network with no section of its own still follows
        // the shared viewer.
        out.viewer = shared;
        // Unit builds the keys of in-place caps from this, so it must be set before the units are
        // read.
        unitKey_ = key;
        if (!root.contains(key)) return true;
        const std::string field = key;
        const char* unitsKey = primary ? "units" : "placements";
        const json& n = root[key];
        if (!Object(root, key, field) || !Keys(n, field, {"name", "initialize", unitsKey, "viewer"}))
            return false;
        if (n.contains("name")) {
            if (!n["name"].is_string()) return Fail(n, "name", field + ".name", "expected a text");
            out.name = n["name"].get<std::string>();
        }
        if (n.contains("initialize")) {
            const std::string f = field + ".initialize";
            const json& i = n["initialize"];
            if (!Object(n, "initialize", f)) return false;
            // The networks report initialization differently: one lists adapters, the other
            // succeeds or fails. Since Keys refuses the other network's field here, the two
            // contains checks below need not ask which network this is.
            if (primary) {
                if (!Keys(i, f, {"after", "adapters"})) return false;
            } else if (!Keys(i, f, {"after", "succeeds"})) {
                return false;
            }
            if (!Seconds(i, "after", f, out.initAfter)) return false;
            if (i.contains("succeeds")) {
                if (!i["succeeds"].is_boolean())
                    return Fail(i, "succeeds", f + ".succeeds", "expected true or false");
                out.initSucceeds = i["succeeds"].get<bool>();
            }
            if (i.contains("adapters")) {
                const json& a = i["adapters"];
                if (!a.is_array()) return Fail(i, "adapters", f + ".adapters", "expected a list");
                for (size_t k = 0; k < a.size(); ++k) {
                    const std::string af = f + ".adapters[" + std::to_string(k) + "]";
                    // The order of the tests matters: each index into the element is reached only
                    // after the element is known to be an object that has that key.
                    if (!a[k].is_object() || !a[k].contains("name") || !a[k]["name"].is_string() ||
                        !a[k].contains("state") || (a[k]["state"] != "ready" && a[k]["state"] != "notReady"))
                        return Fail(i, "adapters", af,
                                    "expected {\"name\": TEXT, \"state\": \"ready\" or \"notReady\"}");
                    if (!Keys(a[k], af, {"name", "state"})) return false;
                    out.adapters.emplace_back(a[k]["name"].get<std::string>(), a[k]["state"] == "ready");
                }
            }
        }
        if (n.contains(unitsKey)) {
            const std::string f = field + "." + unitsKey;
            const json& u = n[unitsKey];
            if (!Object(n, unitsKey, f)) return false;
            for (const auto& [id, v] : u.items()) {
                // The index creates the entry that Unit fills. On failure a partial entry stays in
                // the map, and Load returns false.
                if (!Unit(u, id, f + "." + id, out.units[id])) return false;
            }
        }
        return !n.contains("viewer") || Viewer(n, field + ".viewer", out.viewer);
    }

  private:
    // At the top level the field so far is empty, and this leaves out the dot: "" and "seed" give
    // "seed", not ".seed".
    static std::string Join(const std::string& a, const std::string& b) {
        return a.empty() ? b : a + "." + b;
    }
    const JsonDoc& doc_;
    std::string file_;
    std::string error_;
    std::map<std::string, CapPlan>& caps_;
    std::set<std::string> named_;  // the caps of "caps"
    std::string unitKey_;          // the network whose units are read: a unit's own cap is under it
};

}  // namespace

// The fallback is used for a format with no entry in the map: a rewarded ad is watched for 5
// seconds, any other for 3. Once an entry exists it is returned whole, with no field taken from
// these defaults. The result refers to the map's entry or to a static, so do not hold it across a
// change to `viewer`.
const ViewerPlan& NetworkPlan::Viewer(AdFormat format) const {
    static const ViewerPlan kRewarded{ViewerAction::Watch, 0, 5};
    static const ViewerPlan kOther{ViewerAction::Watch, 0, 3};
    const auto it = viewer.find(format);
    if (it != viewer.end()) return it->second;
    return format == AdFormat::Rewarded ? kRewarded : kOther;
}

// Works on the text alone and does not check that the file exists; a missing one comes to light in
// Load. `file` and `shown` are set only on success, `error` only on failure.
bool AdProfile::Resolve(const std::filesystem::path& contentDir, const std::string& nameOrFile,
                        std::filesystem::path& file, std::string& shown, std::string& error) {
    const std::string name = nameOrFile.empty() ? "default" : nameOrFile;
    // The size test makes sure there is something before the ending. "quick.json" is a file, but a
    // bare ".json" is not; it falls through and is refused as a profile name because of its dot.
    const bool isFile = name.find('/') != std::string::npos ||
                        (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0);
    // The path is taken as given and is not joined to contentDir, so a relative one is relative to
    // the working directory.
    if (isFile) {
        file = name;
        shown = name;
        return true;
    }
    // With no dots or separators allowed, a name cannot lead out of the ads folder. The cast is
    // needed because isalnum is undefined for a negative char, which a byte of non-ASCII text can
    // be.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!plain || name.size() > 64) {
        error = "--ads takes a profile name (letters, digits, - and _) or a .json file, not \"" +
                name.substr(0, 64) + "\"";
        return false;
    }
    file = contentDir / "ads" / (name + ".json");
    shown = "ads/" + name + ".json";
    return true;
}

// `out` is reset first, so nothing from an earlier load remains. When this returns false `out` may
// be partly filled and should not be used.
bool AdProfile::Load(const std::filesystem::path& file, const std::string& shown, AdProfile& out,
                     std::string& error) {
    out = AdProfile{};
    out.file = shown;
    std::string text;
    if (!FileBytes::ReadText(file, text, error, kMaxProfileBytes)) {
        // ReadText has put its reason in `error`; this puts the profile's name in front of it.
        error = "ad profile " + shown + ": " + error;
        return false;
    }
    JsonDoc doc;
    const bool parsed = doc.Parse(std::move(text));
    // Problems are looked at before the parse result because they carry a line and a column. The
    // plain "not JSON" below covers a parse that failed without listing any.
    if (!doc.Problems().empty()) {
        const auto& p = doc.Problems().front();
        error = shown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message;
        return false;
    }
    if (!parsed) {
        error = shown + ": not JSON";
        return false;
    }
    const json& root = doc.Root();
    Reader r(doc, shown, out.caps);
    // Written by hand because Fail finds positions through a parent and a key, and the root has
    // neither.
    if (!root.is_object()) {
        error = shown + ":1:1: the profile must be an object";
        return false;
    }
    std::map<AdFormat, ViewerPlan> shared;
    bool ok = r.Keys(root, "", {"seed", "viewer", "primary", "secondary", "caps"});
    if (ok && root.contains("seed")) {
        const json& s = root["seed"];
        // The check reads the seed as int64_t, so the largest one accepted is 9223372036854775807,
        // although the field is a uint64_t.
        if (!s.is_number_integer() || s.get<int64_t>() < 0)
            ok = r.Fail(root, "seed", "seed", "expected a whole number from 0");
        else
            out.seed = s.get<uint64_t>();
    }
    // From here each step runs only if those before it succeeded. The shared viewer and the caps
    // must stay ahead of the networks, which copy the one and look names up in the other.
    ok = ok && (!root.contains("viewer") || r.Viewer(root, "viewer", shared));
    ok = ok && r.Caps(root, out.caps);
    ok = ok && r.Network(root, "primary", true, out.primary, shared);
    ok = ok && r.Network(root, "secondary", false, out.secondary, shared);
    if (!ok) {
        error = r.error();
        return false;
    }
    // Applied after reading, so an empty "name" in the profile gets the default just as a missing
    // one does.
    if (out.primary.name.empty()) out.primary.name = "Primary test network";
    if (out.secondary.name.empty()) out.secondary.name = "Secondary test network";
    return true;
}

std::vector<AdProfile> AdProfile::LoadFolder(const std::filesystem::path& contentDir,
                                             std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed in, a folder that does not exist gives an empty range instead of
    // an exception, so the result is no profiles and no error.
    for (const auto& e : std::filesystem::directory_iterator(contentDir / "ads", ec)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps the profiles and the error lines
    // in the same order from run to run.
    std::sort(files.begin(), files.end());
    std::vector<AdProfile> out;
    for (const auto& f : files) {
        AdProfile p;
        std::string error;
        if (Load(f, "ads/" + f.filename().string(), p, error))
            out.push_back(std::move(p));
        else
            errors.push_back(error);
    }
    return out;
}

namespace {
// Held by the World and not in a static, so files added for one World do not show up in the check
// of another.
struct CheckedProfiles : WorldPart {
    std::vector<std::pair<std::filesystem::path, std::string>> files;  // the file, as errors name it
};
}  // namespace

void AdProfile::AddToCheck(World& world, std::filesystem::path file, std::string shown) {
    world.Part<CheckedProfiles>().files.emplace_back(std::move(file), std::move(shown));
}

// Takes the added files from the current World, so AddToCheck must have been given that same World
// for its files to be seen here. Without a current World the result is just the folder's profiles.
std::vector<AdProfile> AdProfile::LoadForCheck(const std::filesystem::path& contentDir,
                                               std::vector<std::string>& errors) {
    std::vector<AdProfile> out = LoadFolder(contentDir, errors);
    World* world = World::CurrentOrNull();
    if (!world) return out;
    for (const auto& [file, shown] : world->Part<CheckedProfiles>().files) {
        AdProfile p;
        std::string error;
        if (Load(file, shown, p, error))
            out.push_back(std::move(p));
        else
            errors.push_back(error);
    }
    return out;
}

// Checks one direction: ids in the profile that the game does not know. A game unit that the
// profile leaves out is not reported. Primary units come first, then secondary placements, each in
// the order of their ids because the units are kept in a map.
std::vector<std::string> AdProfile::UnknownUnits(const std::vector<std::string>& primaryUnits,
                                                 const std::vector<std::string>& secondaryPlacements) const {
    std::vector<std::string> out;
    auto check = [&](const NetworkPlan& n, const std::vector<std::string>& known, const char* field,
                     const char* what) {
        for (const auto& [id, u] : n.units) {
            if (std::find(known.begin(), known.end(), id) != known.end()) continue;
            out.push_back(file + ":" + std::to_string(u.line) + ":" + std::to_string(u.column) + ": " +
                          field + "." + id + ": the ad manager has no " + what + " \"" + id + "\"");
        }
    };
    check(primary, primaryUnits, "primary.units", "primary unit");
    check(secondary, secondaryPlacements, "secondary.placements", "secondary placement");
    return out;
}

}  // namespace vel::ads
