// velmora: the game in a window, or `--headless` for scripted runs, `--check-content`, or `--dump-schema`
// (every component class's fields and operations as JSON, which the content generators read).

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/ads/AdProfile.h"
#include "platform/ads/Privacy.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/SchemaDump.h"
#include "platform/core/Log.h"
#include "platform/headless/Driver.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"
#include "platform/headless/Script.h"
#include "platform/io/FileBytes.h"
#include "platform/render/AssetLoaders.h"
#include "platform/render/WindowLook.h"

namespace {

// Turns the command line into one run of the program and its exit code. ParseArgs fills an Args,
// or fails with a message that BadArgs prints above the usage text. main then picks a single mode
// from the flags and hands it the same Args, whose runtime options say which content, data folder,
// seed and time step to use. The content check gathers every finding before it reports, while the
// headless run reads its script, starts a runtime, drives it and saves at the end.
constexpr const char* kUsage =
    "usage: velmora [--headless [--script FILE] [--frames N] [--draw-every-frame]] [--seed N] [--dt SECONDS] "
    "[--data-dir DIR]\n"
    "               [--scene NAME] [--content DIR] [--ads NAME|FILE] [--platform android|ios|other] "
    "[--promo URL] [--reduced-motion] [--verbose]\n"
    "               [--region eea|uk|ch|other] [--audience general|mixed|children] [--watch (a window only)] "
    "|\n"
    "               --check-content [--content DIR] [--ads NAME|FILE] | --dump-schema |\n"
    "               --bake-pictures DIR [--content DIR]";

// 16 shifted left by 20 is 16,777,216 bytes, the size limit RunHeadless hands to ReadText for the
// script file.
constexpr size_t kMaxScriptBytes = 16u << 20;

// The parsed command line. The mode flags may be set together, since main settles which one wins,
// and the defaults describe a plain start in a window.
struct Args {
    bool headless = false;
    bool checkContent = false;
    bool dumpSchema = false;
    // Empty means no baking was asked for. The --watch test and main both read it that way, so it
    // needs no flag of its own.
    std::string bakeFolder;
    bool verbose = false;
    bool drawEveryFrame = false;
    std::string script;
    // 0 stands both for "not given" and for an explicit --frames 0.
    long long frames = 0;
    vel::RuntimeOptions runtime;
};

// Returns 2, the code for a command line or script that cannot be used. Failures after that point,
// such as a start, bake or content check that fails, give 1 instead.
int BadArgs(const std::string& why) {
    std::fprintf(stderr, "velmora: %s\n%s\n", why.c_str(), kUsage);
    return 2;
}

// Walks the arguments once, left to right, so a repeated option keeps its last value. On false,
// error holds the message and the Args may be half filled, so the caller must not use it. --help
// ends the process from inside the loop, which means that a mistake before it is still reported
// and anything after it is not looked at.
bool ParseArgs(int argc, char** argv, Args& a, std::string& error) {
    a.runtime.contentDir = VELMORA_CONTENT_DIR;
    a.runtime.region = vel::ads::SystemRegion();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken as it stands, even when it starts with a dash: "--script --frames"
        // makes "--frames" the script's name.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        char* end = nullptr;
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--draw-every-frame") {
            a.drawEveryFrame = true;
        } else if (arg == "--check-content") {
            a.checkContent = true;
        } else if (arg == "--dump-schema") {
            a.dumpSchema = true;
        } else if (arg == "--bake-pictures") {
            if (!value(a.bakeFolder)) return false;
            if (a.bakeFolder.empty()) {
                error = "--bake-pictures takes a folder, not an empty name";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(a.script)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The strto functions set errno on a range error but do not clear it on success, so an
            // old value left here would refuse a good number.
            errno = 0;
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull turns "-1" into a huge unsigned value without an error, hence the test for
            // a leading minus. *end catches trailing text: "12x" stops at the x and is refused.
            // v.empty() must come before v[0] and also covers "", where nothing is left over to
            // notice.
            if (errno || v.empty() || *end || v[0] == '-') {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return false;
            }
            a.runtime.seed = seed;
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            errno = 0;
            double dt = std::strtod(v.c_str(), &end);
            // strtod also accepts "nan" and "inf". NaN compares false with both bounds and would
            // pass them, so isfinite has to be asked separately.
            if (errno || v.empty() || *end || !std::isfinite(dt) || dt <= 0 || dt > 1) {
                error = "--dt takes seconds above 0 and at most 1, not \"" + v + "\"";
                return false;
            }
            a.runtime.dt = dt;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            errno = 0;
            long long n = std::strtoll(v.c_str(), &end, 10);
            // Both ends of the range are allowed, so 0 and kMaxScriptFrames pass. The message
            // below quotes at most 40 characters of what was typed.
            if (errno || v.empty() || *end || n < 0 || n > vel::kMaxScriptFrames) {
                error = "--frames takes a whole number up to " + std::to_string(vel::kMaxScriptFrames) +
                        ", not \"" + v.substr(0, 40) + "\"";
                return false;
            }
            a.frames = n;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            // An empty value would silently mean the player's own store.
            if (v.empty()) {
                error = "--data-dir takes a folder, not an empty name";
                return false;
            }
            a.runtime.dataDir = v;
        } else if (arg == "--ads") {
            if (!value(a.runtime.ads)) return false;
            // CheckContent takes an empty name to mean that no profile was given, so an empty
            // value would drop the option without a word.
            if (a.runtime.ads.empty()) {
                error = "--ads takes a profile name or file, not an empty name";
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(a.runtime.firstScene)) return false;
        } else if (arg == "--content") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--content takes a folder, not an empty name";
                return false;
            }
            a.runtime.contentDir = v;
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            auto platform = vel::PlatformFromName(v);
            if (!platform) {
                error = "--platform takes android, ios or other, not \"" + v.substr(0, 40) + "\"";
                return false;
            }
            a.runtime.platform = *platform;
        } else if (arg == "--watch") {
            a.runtime.watch = true;
        } else if (arg == "--reduced-motion") {
            a.runtime.reducedMotion = true;  // as a device whose settings ask for less motion
        } else if (arg == "--region") {
            if (!value(v)) return false;
            auto region = vel::ads::RegionFromName(v);
            if (!region) {
                error = "--region takes eea, uk, ch or other, not \"" + v.substr(0, 40) + "\"";
                return false;
            }
            a.runtime.region = *region;
        } else if (arg == "--audience") {
            if (!value(v)) return false;
            auto audience = vel::ads::AudienceFromName(v);
            if (!audience) {
                error = "--audience takes general, mixed or children, not \"" + v.substr(0, 40) + "\"";
                return false;
            }
            a.runtime.audience = *audience;
        } else if (arg == "--promo") {
            if (!value(v)) return false;
            // Only a web server: the sample feed's folder is the one content: address a run may use.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                error = "--promo takes an http:// or https:// address, not \"" + v.substr(0, 80) + "\"";
                return false;
            }
            a.runtime.promoServer = v;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s\n\nheadless script commands, one a line (# starts a comment):\n%s", kUsage,
                        vel::ScriptCommandsHelp().c_str());
            std::exit(0);
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // Tested after the loop so that the order of options does not matter: "--frames 10 --headless"
    // is as good as the reverse. "--frames 0" without --headless passes, being the same as the
    // default.
    if (!a.headless && (!a.script.empty() || a.frames > 0 || a.drawEveryFrame)) {
        error = "--script, --frames and --draw-every-frame go with --headless";
        return false;
    }
    if (a.runtime.watch && (a.headless || a.checkContent || a.dumpSchema || !a.bakeFolder.empty())) {
        error =
            "--watch goes with the window, not with --headless, --check-content, --dump-schema or "
            "--bake-pictures";
        return false;
    }
    return true;
}

// Collects problems from three sources, the loader's check, the window look and the ad profiles,
// and prints them all before deciding the result, so one run shows everything there is to mend.
// Returns 1 if there was any problem, otherwise 0.
int CheckContent(const Args& a) {
    vel::Log::SetEcho(false);
    vel::Engine engine;
    vel::AssetStore assets(a.runtime.contentDir);
    vel::FrontEnd::RegisterLoaders();
    vel::AssetLoaders::rasteriseAtLoad = true;  // a document the rasteriser refuses is reported here
    vel::SceneLoader loader(a.runtime.contentDir, assets);
    engine.SetSceneSource(&loader);
    // Ad profiles: every one under content/ads/ and the one named with --ads, each read and checked
    // alike (the ad manager's own content check holds their units against those it uses).
    std::vector<std::string> profileErrors;
    if (!a.runtime.ads.empty()) {
        std::filesystem::path file;
        std::string shown, error;
        // A name that cannot be resolved becomes one more finding and does not stop the check.
        if (!vel::ads::AdProfile::Resolve(a.runtime.contentDir, a.runtime.ads, file, shown, error))
            profileErrors.push_back(error);
        else if (file.parent_path() != a.runtime.contentDir / "ads")  // else it is one of the folder's
            vel::ads::AdProfile::AddToCheck(engine.world(), file, shown);
    }
    vel::ads::AdProfile::LoadForCheck(a.runtime.contentDir, profileErrors);
    // Comes after the profile steps because AddToCheck puts the named file into the world of this
    // same engine.
    auto errors = loader.CheckAll(engine);
    for (const auto& e : errors) std::printf("%s\n", e.Format().c_str());
    const auto window = vel::WindowLook::Check(a.runtime.contentDir);
    for (const auto& p : window) std::printf("%s\n", p.c_str());
    for (const auto& e : profileErrors) std::printf("%s\n", e.c_str());
    // With 2 loader errors, none for the window and 1 for a profile, n is 3 and the line reads "3
    // content errors".
    if (const size_t n = errors.size() + window.size() + profileErrors.size(); n > 0) {
        std::printf("%zu content error%s\n", n, n == 1 ? "" : "s");
        return 1;
    }
    std::printf("content OK\n");
    return 0;
}

// The script is read and parsed before the runtime exists, so a bad one returns 2 with nothing
// started. Without a script the driver gets an empty command list and the frame count alone.
int RunHeadless(const Args& a) {
    std::vector<vel::ScriptCommand> script;
    if (!a.script.empty()) {
        std::string text, error;
        if (!vel::FileBytes::ReadText(a.script, text, error, kMaxScriptBytes))
            return BadArgs("cannot read the script " + error);
        if (!vel::ParseScript(text, script, error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            return 2;
        }
    }
    vel::Runtime runtime(a.runtime);
    std::string error;
    if (!runtime.Start(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    // Built once Start has succeeded and before the driver, which takes its hooks. Being locals,
    // they are destroyed in reverse: driver, front end, runtime.
    vel::FrontEnd front(runtime, /*window=*/false);
    vel::Driver driver(runtime, front.Hooks(), std::cout);
    driver.DrawEveryFrame(a.drawEveryFrame);
    int code = driver.Run(script, a.frames, error);
    // Printed before FinalSave, which is given the same error string.
    if (code != 0) std::fprintf(stderr, "velmora: %s\n", error.c_str());
    // Saves even when the run failed. A failed save turns a 0 into 1 but leaves the run's own code
    // alone, since that came first.
    if (!runtime.FinalSave(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace

// The order of the tests is the order of precedence: schema, content check, baking, headless,
// window. "--headless --check-content" therefore only checks the content.
int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!ParseArgs(argc, argv, args, error)) return BadArgs(error);
    if (args.dumpSchema) {
        // Nothing is added to the JSON, not even a newline, so a generator can read standard
        // output as it is.
        std::fputs(vel::SchemaJson().c_str(), stdout);
        return 0;
    }
    if (args.checkContent) return CheckContent(args);
    if (!args.bakeFolder.empty()) {
        // The build makes the content's pictures ahead of time, so that starts need not.
        std::string report;
        if (!vel::AssetLoaders::BakePictures(args.runtime.contentDir, args.bakeFolder, report, error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", report.c_str());
        return 0;
    }
    if (args.headless) return RunHeadless(args);
    return vel::FrontEnd::RunWindow(args.runtime, args.verbose);
}
