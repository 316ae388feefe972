// Hostile content, a hostile disk and hostile scripts, tried on the built game as a tester would: each
// row is a small fixture and what the game must do with it. Every row ends in a clear message, within
// a minute (the runs are bounded by `timeout`), and with nothing lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/RunGame.h"
#include "platform/core/Log.h"
#include "platform/io/Png.h"
#include "platform/io/TestPictures.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTestUtil.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// A folder per row: content/ (one small scene "A" unless the row writes its own), data/ (the store),
// and whatever else the row needs.
class Fixture {
  public:
    // The process id and the counter give each row its own folder; remove_all clears one left by
    // an earlier process that had the same id.
    Fixture() {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("velmora-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir / "content/scenes");
        fs::create_directories(dir / "content/templates");
        fs::create_directories(dir / "content/sprites");
        fs::create_directories(dir / "data");
        Write("content/build.json", R"({"scenes": ["A"]})");
        Write("content/scenes/A.json", R"({"objects": [{"name": "Root"}]})");
    }
    // The order matters: a mounted data/ cannot be removed until it is unmounted, and a row may
    // have taken away the owner's rights, which remove_all needs to empty the folder. The error
    // codes keep a failed cleanup from throwing out of the destructor.
    ~Fixture() {
        if (heldLock >= 0) ::close(heldLock);
        if (mounted) ::umount((dir / "data").c_str());
        std::error_code ec;
        fs::permissions(dir / "data", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // Missing parent folders are not created, so a row that needs one beyond the constructor's,
    // such as content/fonts, makes it first.
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir / rel, std::ios::binary | std::ios::trunc) << text;
    }
    // A store holding TotalCash = cash, and a backup holding an older 100.
    void Store(int cash) const {
        // Two saves are needed: the second puts `cash` in the store and leaves the 100 of the
        // first in the backup. A later reading of 100 therefore betrays a fallback to the backup.
        Prefs p(dir / "data");
        p.Load();
        p.SetInt("TotalCash", 100);
        p.Flush();
        p.SetInt("TotalCash", cash);
        p.Flush();
    }
    // Gives -1 unless the store itself was read, so a value recovered from the backup cannot pass
    // for a store left intact.
    int StoredCash() const {
        Prefs p(dir / "data");
        return p.Load() == PrefsSource::Store ? p.GetInt("TotalCash") : -1;
    }
    // Each search starts again from the front, which ends because the folder's own path does not
    // contain "{dir}".
    std::string Expand(std::string s) const {
        for (size_t at; (at = s.find("{dir}")) != std::string::npos;) s.replace(at, 5, dir.string());
        return s;
    }

    // Plays another game on data/: holds the folder's lock as a running game does.
    void HoldLock() {
        // The lock belongs to this open descriptor, so the game, opening the file for itself in
        // another process, runs into it. O_CLOEXEC keeps the descriptor from being passed on to
        // the game, and LOCK_NB turns a lock already taken into a failure instead of a hang.
        heldLock = ::open((dir / "data/velmora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(heldLock, 0);
        ASSERT_EQ(::flock(heldLock, LOCK_EX | LOCK_NB), 0);
        // The id in the file is what the refusal quotes, so the row can look for "process 4242"
        // without knowing a real one.
        ASSERT_EQ(::write(heldLock, "4242\n", 5), 5);
    }

    fs::path dir;
    // Stays -1 while no lock is held; the destructor closes only a real descriptor.
    int heldLock = -1;
    // Set once data/ is a file system of its own, which has to be unmounted before the folder can
    // go.
    bool mounted = false;
    bool skip = false;  // the machine cannot set this row up (say why in `skipWhy`)
    std::string skipWhy;
};

// One case of the table. `make` prepares the fixture, the game runs with `args`, then `code` and
// `says` are checked and `also`, if set, looks at what is left on disk or at further output.
// "{dir}" is expanded in `says` too, and an empty `says` matches whatever is printed.
struct Row {
    const char* name;
    std::function<void(Fixture&)> make;
    const char* args;  // "{dir}" is the fixture's folder
    int code;
    const char* says;  // a fragment of the output
    std::function<void(const Fixture&, const GameResult&)> also = nullptr;
    bool unprivileged = false;  // run as a user without root, so that permissions hold
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const char* kCheck = "--check-content --content {dir}/content";
// Expects s.script in the fixture, so a row using it calls Script first.
const char* kRun = "--headless --content {dir}/content --data-dir {dir}/data --script {dir}/s.script";

void Scene(Fixture& f, const std::string& objects) {
    f.Write("content/scenes/A.json", "{\"objects\": [\n" + objects + "\n]}");
}

// Unlike Scene, expands "{dir}", so that a script can name files in the fixture, such as a
// screenshot's target.
void Script(Fixture& f, const std::string& text) {
    f.Write("s.script", f.Expand(text));
}

// For rows where the game must leave the store alone: the 500 is still read from the store itself,
// and the store was not set aside as damaged.
void Unchanged500(const Fixture& f, const GameResult&) {
    EXPECT_EQ(f.StoredCash(), 500);
    EXPECT_FALSE(fs::exists(f.dir / "data/prefs.store.damaged-1"));
}

class HostileInput : public ::testing::TestWithParam<Row> {};

TEST_P(HostileInput, EndsInAClearMessageWithNothingLost) {
    const Row& row = GetParam();
    Fixture f;
    row.make(f);
    // GTEST_SKIP returns from the test here, and the fixture is still cleaned up by its
    // destructor.
    if (f.skip) GTEST_SKIP() << f.skipWhy;
    // When the time runs out, `timeout` exits with 124, which no row expects, so a hang shows up
    // as a wrong exit code.
    std::string prefix = "timeout 60";
    // Root passes over permission bits, so the game is switched to another user for these rows. A
    // test that is not run by root needs no switch.
    if (row.unprivileged && ::geteuid() == 0) prefix += " setpriv --reuid=65534 --regid=65534 --clear-groups";
    const GameResult r = RunGame(f.Expand(row.args), prefix);
    EXPECT_EQ(r.code, row.code) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(f.Expand(row.says)), std::string::npos) << r.output.substr(0, 2000);
    // Some rows feed in megabytes on one line; the message may quote a piece of that but not echo
    // it all.
    EXPECT_LT(r.output.size(), 20000u) << "the output repeats what it was given";
    if (row.also) row.also(f, r);
}

// Expected positions are line and column in the text written by the row, so changing a space or a
// line break in a fixture moves them.
const Row kRows[] = {
    // --- numbers, counts and sizes in content ---
    {"NumberOutOfRangeInASceneAndATemplate",
     [](Fixture& f) {
         f.Write("content/templates/T.json", "{\"root\": {\"name\": \"T\",\n \"position\": [1e400, 0]}}");
         Scene(f, R"({"name": "Root", "position": [1e400, 0]}, {"template": "T"})");
     },
     kCheck, 1, "scenes/A.json:2:31: number overflow parsing '1e400'",
     [](const Fixture&, const GameResult& r) {
         EXPECT_NE(r.output.find("templates/T.json:2:15: number overflow"), std::string::npos) << r.output;
     }},
    {"NumberOutOfRangeInTheBuild",
     [](Fixture& f) { f.Write("content/build.json", R"({"scenes": ["A"], "x": 1e400})"); }, kCheck, 1,
     "build.json:1:"},
    {"TemplatePlacingItselfTwice",
     [](Fixture& f) {
         // Each D holds two more, so the objects double with each level: 15 levels would already
         // make 2^15 - 1 = 32767, past the limit of 20000.
         f.Write("content/templates/D.json",
                 "{\"root\": {\"name\": \"D\",\n"
                 " \"children\": [{\"template\": \"D\", \"name\": \"L\"}, {\"template\": \"D\", \"name\": "
                 "\"R\"}]}}");
         Scene(f, R"({"template": "D"})");
     },
     kCheck, 1, "more than 20000 objects in one scene or template"},
    {"HugeSizesAndScales",
     [](Fixture& f) {
         // Two faults in one scene, both reported. The size error points at the number itself
         // (column 74), the scale error at the key "scale" (column 19).
         Scene(f, R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Img", "components": [{"type": "RectTransform", "sizeDelta": [1e6, 1e6]}, {"type": "UiImage"}]}]},
{"name": "World", "scale": [1e5, 1e5]})");
     },
     kCheck, 1, "scenes/A.json:3:74: number out of range",
     [](const Fixture&, const GameResult& r) {
         EXPECT_NE(r.output.find("scenes/A.json:4:19: World: scale: scale out of range"), std::string::npos)
             << r.output;
     }},
    {"IntegerArgumentBeyond32Bits",
     [](Fixture& f) {
         // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a believable argument, so it
         // has to be refused rather than narrowed.
         Scene(f, R"({"name": "Root", "components": [{"type": "Button", "onClick": [
  {"target": "Root", "component": "Button", "op": "Nothing", "arg": 4294967297}]}]})");
     },
     kCheck, 1, "scenes/A.json:3:69: number out of range"},
    {"SiblingsWithOneName",
     [](Fixture& f) {
         Scene(f, R"({"name": "Root"},
{"name": "Root"})");
     },
     kCheck, 1, "scenes/A.json:3:2: Root: name: another object beside it has the same name \"Root\""},
    {"RepeatedKey", [](Fixture& f) { Scene(f, R"({"name": "Root", "name": "Other"})"); }, kCheck, 1,
     "scenes/A.json:2:18: key \"name\" appears twice in one object"},
    {"TemplatePathLeavingTheContent",
     [](Fixture& f) { Scene(f, R"({"template": "../../../etc/hostname"})"); }, kCheck, 1,
     "template \"../../../etc/hostname\" is not a path inside the content folder"},

    // --- pictures ---
    {"SvgOfTwoHundredThousandRectangles",
     [](Fixture& f) {
         f.Write("content/sprites/many.svg", Rects(200000, 100, 100));
         Scene(
             f,
             R"({"name": "Root", "components": [{"type": "SpriteRenderer", "sprite": "sprites/many.svg"}]})");
     },
     kCheck, 1, "sprites/many.svg: SVG document too large"},
    {"SvgOfEndlessSize",
     [](Fixture& f) {
         // One width is a finite number and the other is infinite, yet both end in the same
         // message, as if no size had been given.
         f.Write("content/sprites/e10.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e10" height="10"/>)");
         f.Write("content/sprites/inf.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="inf" height="inf"/>)");
         Scene(f, R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "sprites/e10.svg"}]},
{"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "sprites/inf.svg"}]})");
     },
     kCheck, 1, "sprites/e10.svg: SVG document has no width, height or viewBox",
     [](const Fixture&, const GameResult& r) {
         EXPECT_NE(r.output.find("sprites/inf.svg: SVG document has no width"), std::string::npos)
             << r.output;
     }},
    // Within the size and element limits, yet hours of the rasteriser's work: each refused up front,
    // naming the picture, the element and what makes it costly.
    {"SvgsCostlyToDraw",
     [](Fixture& f) {
         // The pictures are 1000 units square, but the cost in the message is worked out at
         // 2000x2000.
         const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">)";
         std::string zigzag, walk;
         // x moves on by one only after 60 points while y jumps between 1000 and 0, so nearly all
         // of the 60000 edges cross the full height of the picture.
         for (int i = 0; i < 60000; ++i)
             zigzag += " L" + std::to_string(i / 60) + " " + (i % 2 ? "0" : "1000");
         // Most steps of this walk are (37, 53), about 65 units long. With 0.02 on and 0.02 off,
         // such a step holds some 1600 dashes, and the 2000 steps together over three million.
         for (int i = 0; i < 2000; ++i)
             walk += " L" + std::to_string(i * 37 % 1000) + " " + std::to_string(i * 53 % 1000);
         f.Write("content/sprites/edges.svg", svg + "\n<path d=\"M0 0" + zigzag + " Z\"/></svg>");
         f.Write("content/sprites/dashes.svg",
                 svg + "\n<g transform=\"scale(0.5)\" stroke=\"#000\">\n<path d=\"M0 0" + walk +
                     "\" fill=\"none\" stroke-dasharray=\"0.02\"/></g></svg>");
         std::string layers;
         // Each rectangle covers the whole picture, 2000 x 2000 = 4000000 pixels, and at half
         // opacity none hides the ones below, so all 370 have to be blended.
         for (int i = 0; i < 370; ++i)
             layers += "<rect width=\"1000\" height=\"1000\" fill-opacity=\"0.5\"/>";
         f.Write("content/sprites/layers.svg", svg + layers + "</svg>");
         Scene(f, R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "sprites/edges.svg"}]},
{"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "sprites/dashes.svg"}]},
{"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "sprites/layers.svg"}]})");
     },
     kCheck, 1,
     "sprites/edges.svg: SVG document too costly to draw (about 5.5 s at 2000x2000, limit 1 s); the "
     "costliest "
     "element is the <path>: 60000 edges over",
     [](const Fixture&, const GameResult& r) {
         EXPECT_NE(r.output.find("sprites/dashes.svg: SVG document too costly to draw"), std::string::npos)
             << r.output;
         EXPECT_NE(r.output.find("dashes on line 3"), std::string::npos) << r.output;
         EXPECT_NE(r.output.find("sprites/layers.svg: SVG document too costly to draw"), std::string::npos)
             << r.output;
         EXPECT_NE(r.output.find("<rect>: 4000000 pixels covered"), std::string::npos) << r.output;
     }},
    {"PngOf8192By8192",
     [](Fixture& f) {
         // 8192 x 8192 is about 67 million pixels, or 268 MB at four bytes each, while the file
         // itself is tiny; its size on disk gives no warning.
         f.Write("content/sprites/vast.png", PngHeaderOnly(8192, 8192));
         Scene(
             f,
             R"({"name": "Root", "components": [{"type": "SpriteRenderer", "sprite": "sprites/vast.png"}]})");
     },
     kCheck, 1, "sprites/vast.png: PNG picture too large (8192x8192"},

    // --- fonts: each is opened and tried when it loads ---
    {"ZeroByteTruncatedAndGarbageFonts",
     [](Fixture& f) {
         fs::create_directories(f.dir / "content/fonts");
         f.Write("content/fonts/empty.ttf", "");
         // The first 2000 bytes of a real font keep a believable beginning, so this one fails
         // differently from the empty file and the one filled with a repeated byte.
         std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
         std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         f.Write("content/fonts/cut.ttf", font.substr(0, 2000));
         f.Write("content/fonts/noise.ttf", std::string(5000, '\x5a'));
         Scene(f, R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text", "font": "fonts/empty.ttf"}]},
  {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Text", "font": "fonts/cut.ttf"}]},
  {"name": "C", "components": [{"type": "RectTransform"}, {"type": "Text", "font": "fonts/noise.ttf"}]}]})");
     },
     kCheck, 1, "fonts/empty.ttf: cannot be opened as a font",
     [](const Fixture&, const GameResult& r) {
         // Only the file name is required here; the wording after it is left open for a font that
         // breaks off partway.
         EXPECT_NE(r.output.find("fonts/cut.ttf: "), std::string::npos) << r.output;
         EXPECT_NE(r.output.find("fonts/noise.ttf: cannot be opened as a font"), std::string::npos)
             << r.output;
         EXPECT_NE(r.output.find("scenes/A.json:3:"), std::string::npos) << r.output;  // where it is named
     }},
    {"BrokenFontWhenASceneLoads",
     [](Fixture& f) {
         fs::create_directories(f.dir / "content/fonts");
         f.Write("content/fonts/empty.ttf", "");
         Scene(f, R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text", "font": "fonts/empty.ttf"}]}]})");
         Script(f, "frames 1\n");
     },
     // A located error, and the text drawn in the game's own face instead of blank.
     kRun, 0, "scenes/A.json:3:76: Canvas/A: Text.font: fonts/empty.ttf: cannot be opened as a font"},

    // --- ad profiles ---
    {"AdsFileNamingAUnitTheGameLacks",
     [](Fixture& f) {
         std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/ads/default.json");
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         // Starts from the game's real profile and renames a single unit, so that everything else
         // in it still fits. 14 is the length of "sim-rewarded" with its quotes, and the expected
         // 20:7 depends on the layout of default.json.
         text.replace(text.find("\"sim-rewarded\""), 14, "\"sim-rewarded-x\"");
         f.Write("odd.json", text);
     },
     "--check-content --ads {dir}/odd.json", 1,
     "{dir}/odd.json:20:7: primary.units.sim-rewarded-x: the ad manager has no primary unit "
     "\"sim-rewarded-x\"",
     [](const Fixture&, const GameResult& r) {
         // Checked exactly as a profile of content/ads/ is: once in each scene with the ad manager.
         EXPECT_NE(r.output.find("\n5 content errors"), std::string::npos) << r.output.substr(0, 3000);
     }},

    // --- the store ---
    {"StoreIsAFifo",
     [](Fixture& f) {
         ::mkfifo((f.dir / "data/prefs.store").c_str(), 0644);
         // An ordinary open for reading waits on a pipe that has no writer, so the type of the
         // file has to be settled first; otherwise the run would sit until `timeout` ends it.
         Script(f, "frames 1\n");
     },
     kRun, 1, "Your saved progress can't be read: cannot read {dir}/data/prefs.store (not a regular file)",
     [](const Fixture& f, const GameResult&) { EXPECT_TRUE(fs::is_fifo(f.dir / "data/prefs.store")); }},
    {"StoreIsALinkToDevZero",
     [](Fixture& f) {
         // /dev/zero never reaches an end, so reading until the end of the file would not finish.
         // The link has to survive as a link.
         fs::create_symlink("/dev/zero", f.dir / "data/prefs.store");
         Script(f, "frames 1\n");
     },
     kRun, 1, "(not a regular file)",
     [](const Fixture& f, const GameResult&) { EXPECT_TRUE(fs::is_symlink(f.dir / "data/prefs.store")); }},
    {"StoreIsASparseThreeGigabytes",
     [](Fixture& f) {
         f.Write("data/prefs.store", "");
         // The file is sparse and takes up almost no disk space. The cast is needed because 3 <<
         // 30 = 3221225472 does not fit in a 32-bit int.
         fs::resize_file(f.dir / "data/prefs.store", std::uintmax_t{3} << 30);
         Script(f, "frames 1\n");
     },
     kRun, 0, "is damaged (file too large (3221225472 bytes)); kept as",
     [](const Fixture& f, const GameResult&) {
         EXPECT_TRUE(fs::exists(f.dir / "data/prefs.store.damaged-1"));
     }},
    {"StoreGrownPastTheReadLimitByFeedCounters",
     [](Fixture& f) {
         // What an earlier game left after many runs of a feed naming ever-new apps: one counter each.
         f.Write("data/prefs.store", OversizedStore(Prefs::kMaxStoreBytes));
         // The expectations run inside the game, so they show that the player's values were
         // recovered from the oversized file before anything is saved anew.
         Script(f, "expect pref TotalCash 12345\nexpect pref PlayerName Mia\nframes 2\n");
     },
     // The game's own content: the menu's cross promotion drops the counters, so saves fit again.
     "--headless --data-dir {dir}/data --scene MainMenu --script {dir}/s.script", 0,
     "is damaged (file too large",
     [](const Fixture& f, const GameResult& r) {
         EXPECT_NE(r.output.find("readable key(s) are used"), std::string::npos) << r.output.substr(0, 2000);
         EXPECT_TRUE(fs::exists(f.dir / "data/prefs.store.damaged-1"));
         EXPECT_EQ(f.StoredCash(), 12345);
         // Below 1 MiB, the store is small again and not merely readable.
         EXPECT_LT(fs::file_size(f.dir / "data/prefs.store"), 1u << 20);
     }},
    {"FlippedByteFallsBackToABackupOlderThanTheLastSaveThenACapture",
     [](Fixture& f) {
         // Looks 0 to 2 saved; the backup was written before the last save, its counter one behind.
         for (int n = 0; n < 3; ++n)
             f.Write("data/Dressup Game Screenshot " + std::to_string(n) + ".png", PngHeaderOnly(9, 16));
         {
             // The two saves leave 3 in the store and 2 in the backup. After the fallback the
             // counter reads 2, though look 2 is already on disk, so a capture that trusted the
             // counter would overwrite it.
             Prefs p(f.dir / "data");
             p.Load();
             p.SetInt("ScreenshotIndex", 2);
             p.Flush();
             p.SetInt("ScreenshotIndex", 3);
             p.Flush();
         }
         // Opening for both reading and writing keeps the contents; std::ios::out alone would
         // empty the file. One byte is then replaced in place and the length stays the same.
         std::fstream store(f.dir / "data/prefs.store", std::ios::in | std::ios::out | std::ios::binary);
         store.seekp(20);
         store.put('#');
         std::ifstream in(std::string(VELMORA_SOURCE_TESTS) + "/game/e2e/capture_save.script");
         std::string script, line;
         for (int i = 0; std::getline(in, line) && i < 16; ++i)
             if (i >= 3) script += line + "\n";  // the contest, completed and photographed
         Script(f, script + "wait 3.2\nprint files\n");
     },
     "--headless --data-dir {dir}/data --scene GameTutorial --script {dir}/s.script", 0, "is damaged (",
     [](const Fixture& f, const GameResult& r) {
         EXPECT_NE(r.output.find("using backup"), std::string::npos) << r.output.substr(0, 2000);
         // The capture took number 3, above every look kept; look 2 is the one saved before.
         EXPECT_TRUE(fs::exists(f.dir / "data/Dressup Game Screenshot 3.png"));
         // The placeholder from the setup still has its own size, which shows that the new capture
         // did not replace it.
         EXPECT_EQ(fs::file_size(f.dir / "data/Dressup Game Screenshot 2.png"), PngHeaderOnly(9, 16).size());
     }},
    {"StoreWithoutReadPermission",
     [](Fixture& f) {
         f.Store(500);
         // Done after Store, which has to write the file first.
         fs::permissions(f.dir / "data/prefs.store", fs::perms::none);
         Script(f, "prefs-set-int TotalCash 1\nframes 2\n");
     },
     kRun, 1,
     "Your saved progress can't be read: cannot read {dir}/data/prefs.store (cannot open: Permission denied)",
     [](const Fixture& f, const GameResult& r) {
         // The rights come back before Unchanged500, which opens the store from the test process
         // and could not read it otherwise when the test is not run by root.
         fs::permissions(f.dir / "data/prefs.store", fs::perms::owner_read | fs::perms::owner_write);
         Unchanged500(f, r);
         EXPECT_TRUE(fs::exists(f.dir / "data/prefs.store.bak"));  // the older backup stayed a backup
     },
     true},
    {"SavesFailInAReadOnlyFolder",
     [](Fixture& f) {
         f.Store(500);
         fs::permissions(f.dir / "data", fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
         // Screenshots need a folder that can still be written while data/ cannot, and one open to
         // all, since the game may run as another user.
         fs::create_directory(f.dir / "shots");
         fs::permissions(f.dir / "shots", fs::perms::all);
         Script(f, "prefs-set-int TotalCash 750\nframes 2\nscreenshot {dir}/shots/notice.png\n");
     },
     kRun, 1, "Your progress can't be saved: Permission denied",
     [](const Fixture& f, const GameResult& r) {
         Unchanged500(f, r);
         // The player saw it: a band across the top of the frame.
         Image shot;
         std::string error;
         ASSERT_TRUE(Png::DecodeFile(f.dir / "shots/notice.png", shot, error)) << error;
         // Four rows down in the middle column: strong red with little green marks the band.
         const uint8_t* px = shot.Pixel(shot.width / 2, 4);
         EXPECT_GT(px[0], 110);
         EXPECT_LT(px[1], 60);
     },
     true},
    {"SavesFailOnAFullDisk",
     [](Fixture& f) {
         // Mounting takes root, so it is not even tried without it; the 64 KiB limit makes the
         // disk quick to fill.
         if (::geteuid() != 0 || ::mount("tmpfs", (f.dir / "data").c_str(), "tmpfs", 0, "size=64k") != 0) {
             f.skip = true;
             f.skipWhy = "no small tmpfs on this machine; the store's own tests inject a full disk instead";
             return;
         }
         // Noted straight after the mount, so the destructor unmounts whatever happens in the
         // later steps.
         f.mounted = true;
         // Has to follow the mount, which would hide files written to data/ earlier.
         f.Store(500);
         std::ofstream filler(f.dir / "data/filler", std::ios::binary);
         const std::string block(4096, 'x');
         // Writes 4 KiB blocks until the stream fails, which here means that the file system is
         // full.
         while (filler.write(block.data(), block.size())) {
         }
         // s.script lies beside data/, outside the small file system, so it can still be written.
         Script(f, "prefs-set-int TotalCash 750\nframes 2\n");
     },
     kRun, 1, "Your progress can't be saved: No space left on device", Unchanged500},
    {"SecondGameOnTheDataFolder",
     [](Fixture& f) {
         f.Store(500);
         f.HoldLock();
         Script(f, "prefs-set-int TotalCash 750\nframes 2\n");
     },
     kRun, 1,
     "Another Velmora (process 4242) is already playing with the data folder {dir}/data. Only one game can "
     "use a data folder at a time",
     [](const Fixture& f, const GameResult& r) {
         Unchanged500(f, r);
         // Nothing written: no file came or went, not even the holder's id changed.
         std::vector<std::string> names;
         // Folder order is unspecified, hence the sort before comparing.
         for (const auto& e : fs::directory_iterator(f.dir / "data")) names.push_back(e.path().filename());
         std::sort(names.begin(), names.end());
         EXPECT_EQ(names, (std::vector<std::string>{"prefs.store", "prefs.store.bak", "velmora.lock"}));
     }},
    {"LockLeftByAGameThatDied",
     [](Fixture& f) {
         f.Store(500);
         // Only the text is written and no lock is taken, so a leftover id alone must not stop the
         // game.
         f.Write("data/velmora.lock", "4242\n");  // its process is gone, and the system dropped its lock
         Script(f, "prefs-set-int TotalCash 750\nframes 2\nexpect pref TotalCash 750\n");
     },
     kRun, 0, "", [](const Fixture& f, const GameResult&) { EXPECT_EQ(f.StoredCash(), 750); }},
    {"EmptyDataFolder", [](Fixture&) {}, "--headless --data-dir \"\"", 2, "--data-dir takes a folder"},

    // --- scripts and the command line ---
    {"WaitOfAnAge", [](Fixture& f) { Script(f, "wait 1e18\n"); }, kRun, 1,
     "script:1: wait 1e18: that is more than 10000000 frames"},
    {"TinyTimeStep", [](Fixture& f) { Script(f, "wait 1\n"); },
     "--dt 1e-300 --headless --content {dir}/content "
     "--data-dir {dir}/data --script {dir}/s.script",
     1, "more than 10000000 frames"},
    {"ScreenshotOverAFifo",
     [](Fixture& f) {
         ::mkfifo((f.dir / "pipe").c_str(), 0644);
         // Opening a pipe for writing can wait forever for a reader, so the game has to refuse the
         // target, and the pipe has to stay a pipe.
         Script(f, "frames 1\nscreenshot {dir}/pipe\n");
     },
     kRun, 1, "pipe: not a regular file, not replaced",
     [](const Fixture& f, const GameResult&) { EXPECT_TRUE(fs::is_fifo(f.dir / "pipe")); }},
    {"SceneBrokenWhenLoadedMidRun",
     [](Fixture& f) {
         f.Write("content/build.json", R"({"scenes": ["A", "B"]})");
         f.Write("content/scenes/B.json", "{\"objects\": [\n  {\"name\": }\n]}");
         Script(f, "frames 1\nscene B\nexpect scene B\n");
     },
     kRun, 1, "script:2: scene B: scene \"B\" could not be loaded: scenes/B.json:2:"},
    {"ScriptIsAFolder", [](Fixture&) {}, "--headless --script {dir}", 2, "not a regular file"},
    {"ScriptLineOfAMegabyte", [](Fixture& f) { Script(f, std::string(1 << 20, 'x') + "\n"); }, kRun, 2,
     "script:1: a line longer than 4096 characters: xxxx"},
    {"ScriptOfTwentyMegabytes", [](Fixture& f) { Script(f, std::string(20 << 20, 'x')); }, kRun, 2,
     "file too large (20971520 bytes"},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(kRows),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vel::test
