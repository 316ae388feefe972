/*
 * Runs headless scripts against a small content folder written to disk and checks what is printed,
 * which errors come back and what stays in the store. Run parses a script, starts a new Runtime on
 * the fixture's folders and gives the commands to a Driver, so two runs in one test behave like a
 * restart. The scenes are built from Keeper, which outlives scene changes, Mover, which loads the
 * next scene, and Dial, which takes calls from the script. The later tests need no Runtime: they
 * call the parser alone and compare the README's command table with the generated one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../core/Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/headless/Driver.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// Survives scene changes (the first instance wins) and counts in a routine.
class Keeper : public Component {
  public:
    static void Describe(Schema<Keeper>&) {}
    // Static so that the copy in the next scene can see that a Keeper already exists.
    static inline Ref<Keeper> instance;
    int ticks = 0;
    // Holds the count after the Runtime and its objects are gone, when a test can no longer ask
    // the component. It is -1 until a first instance has ended.
    static inline int ticksAtEnd = -1;
    void OnDestroy() override {
        // A copy being destroyed also comes through here, and without this check it would
        // overwrite the result with its own 0.
        if (instance == this) ticksAtEnd = ticks;
    }
    void OnCreate() override {
        if (instance != nullptr) {
            Engine::Current().Destroy(object());
            // Leaves before StartRoutine, so a copy never counts.
            return;
        }
        instance = this;
        // Without this the scene load would take the object away, and its routine with it.
        Engine::Current().KeepAcrossScenes(object());
        StartRoutine(Count());
    }
    // Has no end of its own; it stops when the component does.
    Routine Count() {
        for (;;) {
            co_await WaitSeconds(0.5);
            ++ticks;
        }
    }
};
VEL_REGISTER(Keeper);

// Moves on to the next scene after a second, and counts its visits in the store.
class Mover : public Component {
  public:
    // The field name lets the scene's JSON fill in next, and the operation name is what Invoke
    // looks up.
    static void Describe(Schema<Mover>& s) { s.Field("next", &Mover::next).Op("Go", &Mover::Go); }
    std::string next;
    void OnStart() override {
        // A missing key reads as 0, so the first visit stores 1.
        PlayerPrefs::SetInt("Visits", PlayerPrefs::GetInt("Visits") + 1);
        // Scene Two leaves next empty, which ends the chain there.
        if (!next.empty()) Invoke("Go", 1.0);
    }
    void Go() { Scenes::Load(next); }
    // This is the text that "expect text Flow" compares with.
    void Inspect(StateReport& out) const override { out.Set("text", "next: " + next); }
};
VEL_REGISTER(Mover);

struct BadLine {
    const char* line;
    const char* message;
};

// Takes every kind of argument an operation can, and reports what it was given.
class Dial : public Component {
  public:
    // The parameter type of each method decides how a script's argument is read: Add wants a whole
    // number, Set true or false, Aim the path of an object, and Reset nothing.
    static void Describe(Schema<Dial>& s) {
        s.Field("label", &Dial::label)
            .Op("Add", &Dial::Add)
            .Op("Scale", &Dial::Scale)
            .Op("Set", &Dial::Set)
            .Op("Name", &Dial::Name)
            .Op("Aim", &Dial::Aim)
            .Op("Reset", &Dial::Reset);
    }
    std::string label;
    int count = 0;
    float scale = 1;
    bool on = false;
    std::string aim;
    void Add(int n) { count += n; }
    void Scale(float f) { scale = f; }
    void Set(bool b) { on = b; }
    void Name(const std::string& s) { label = s; }
    // Keeps the path as text, so the report does not depend on the object still being there.
    void Aim(SceneObject* o) { aim = o ? o->Path() : "none"; }
    void Reset() { count = 0; }
    void Inspect(StateReport& out) const override {
        // Passed as a double, so a count of 2 is printed as 2.0.
        out.Set("count", static_cast<double>(count));
        out.Set("scale", static_cast<double>(scale));
        out.Set("on", on);
        out.Set("label", label);
        out.Set("aim", aim);
    }
};
VEL_REGISTER(Dial);

class DriverTest : public ::testing::Test {
  protected:
    DriverTest() {
        // Process id and test name together keep tests apart when several run at once.
        root = fs::temp_directory_path() / ("velmora-driver-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "content/scenes");
        // One is listed first and is the scene a run begins in.
        Write("content/build.json", R"({"scenes": ["One", "Two"]})");
        Write("content/scenes/One.json", R"({"objects": [
            {"name": "Services", "components": [{"type": "Keeper"}]},
            {"name": "Flow", "components": [{"type": "Mover", "next": "Two"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Dial"}]},
            {"name": "Dials", "components": [{"type": "Dial", "label": "first"}],
             "children": [{"name": "Inner", "components": [{"type": "Dial"}]}]}]})");
        Write("content/scenes/Two.json", R"({"objects": [
            {"name": "Services", "components": [{"type": "Keeper"}]},
            {"name": "Flow", "components": [{"type": "Mover", "next": ""}]}]})");
        // The static handle outlasts a Runtime, so each test begins with an empty one; otherwise a
        // new Keeper could take itself for a copy.
        Keeper::instance = nullptr;
        Log::Clear();
    }
    ~DriverTest() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    // Returns 2 when the script does not parse and 1 when the Runtime does not start; after that
    // the Driver's code counts, which is 0 for success and 1 for a failed command. As 1 has two
    // sources, the tests also look at error. The Runtime is destroyed on return, so the OnDestroy
    // hooks have run by the time the caller goes on.
    int Run(const std::string& script, std::string& error, long long frames = 0) {
        std::vector<ScriptCommand> commands;
        if (!ParseScript(script, commands, error)) return 2;
        RuntimeOptions o;
        o.contentDir = root / "content";
        o.dataDir = root / "data";
        Runtime runtime(o);
        if (!runtime.Start(error)) return 1;
        Driver driver(runtime, {}, out);
        return driver.Run(commands, frames, error);
    }
    fs::path root;
    // Output of several runs in one test adds up here unless the test empties it.
    std::ostringstream out;
};

TEST_F(DriverTest, ScriptDrivesScenesStoreAndExpectations) {
    std::string error;
    // Visits starts at 10, Mover makes it 11 in One and 12 in Two. The wait of 1.5 seconds covers
    // the one second before Mover calls Go.
    int code = Run(R"(# store set-up runs before the first scene
prefs-set-int Visits 10
prefs-set-string Name Ann <b>
expect scene One
expect active Hidden false
expect text Flow next: Two
wait 1.5
expect scene Two
expect pref Visits 12
expect pref Name Ann <b>
expect pref Missing 0
print prefs
print object Flow
)",
                   error);
    ASSERT_EQ(code, 0) << error;
    std::string printed = out.str();
    EXPECT_NE(printed.find(R"({"Name":"Ann <b>","Visits":12})"), std::string::npos) << printed;
    EXPECT_NE(printed.find(R"("path":"Flow")"), std::string::npos) << printed;
    // An empty next shows that this is the Flow of scene Two, not the one from One.
    EXPECT_NE(printed.find(R"("text":"next: ")"), std::string::npos) << printed;
}

TEST_F(DriverTest, CallRunsAnOperationWithItsArgumentAsAButtonWould) {
    std::string error;
    // Add 3 and then -1 leaves 2, and the two spaces inside the label must survive.
    ASSERT_EQ(Run(R"(call Dials Dial.Add 3
call Dials Dial.Add -1
call Dials Dial.Scale 2.5
call Dials Dial.Set true
call Dials Dial.Name two  words
call Dials Dial.Aim Dials/Inner
print object Dials
)",
                  error),
              0)
        << error;
    // The report's keys come out in alphabetical order, which lets one piece of text cover all
    // five values.
    EXPECT_NE(out.str().find(R"("aim":"Dials/Inner","count":2.0,"label":"two  words","on":true,"scale":2.5)"),
              std::string::npos)
        << out.str();

    // These lines are well formed, so the parser accepts them and they fail only when run: the
    // code is 1, not 2. Each gets a fresh Runtime, so no case depends on the one before.
    const BadLine cases[] = {
        {"call Dials Nope.Add 1", "no component class \"Nope\""},
        {"call Dials Dial.Subtract 1", "no operation \"Subtract\" on Dial"},
        {"call Flow Dial.Add 1", "Flow has no Dial"},
        {"call Dials Dial.Add", "Add takes an integer"},
        {"call Dials Dial.Add 1.5", "Add takes an integer, not \"1.5\""},
        {"call Dials Dial.Set yes", "Set takes true or false, not \"yes\""},
        {"call Dials Dial.Reset now", "Reset takes no argument"},
        {"call Dials Dial.Aim Nowhere", "no object at \"Nowhere\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line, error), 1) << c.line;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(DriverTest, FindListsTheShownObjectsWithTheComponentAndPrintObjectItsFields) {
    std::string error;
    ASSERT_EQ(Run("find Dial\nfind Keeper\nprint object Dials\n", error), 0) << error;
    // Each of the three commands prints a single line, in script order.
    std::istringstream lines(out.str());
    std::string dials, keeper, object;
    std::getline(lines, dials);
    std::getline(lines, keeper);
    std::getline(lines, object);
    EXPECT_EQ(dials, R"({"component":"Dial","paths":["Dials","Dials/Inner"]})") << "not the hidden one";
    EXPECT_EQ(keeper, R"({"component":"Keeper","paths":["Services"]})");
    // Only label was described as a field; count, scale, on and aim appear just under state, which
    // Inspect fills.
    EXPECT_NE(object.find(
                  R"("detail":[{"enabled":true,"fields":[{"kind":"string","name":"label"}],)"
                  R"("state":{"aim":"","count":0.0,"label":"first","on":false,"scale":1.0},"type":"Dial"}])"),
              std::string::npos)
        << object;
    EXPECT_EQ(Run("find Nothing\n", error), 1);
    EXPECT_NE(error.find("no component class \"Nothing\""), std::string::npos) << error;
}

TEST_F(DriverTest, SurvivorKeepsItsRoutineAcrossTheSceneChangeAndTheCopyGoes) {
    std::string error;
    // If the copy in Two had taken over, it would have had only the two seconds after the load and
    // counted four ticks.
    ASSERT_EQ(Run("wait 3\nexpect scene Two\n", error), 0) << error;
    // Three seconds of half-second ticks, uninterrupted by the load at one second.
    EXPECT_EQ(Keeper::ticksAtEnd, 6);
}

TEST_F(DriverTest, FailedExpectationNamesTheLine) {
    std::string error;
    EXPECT_EQ(Run("wait 0.1\n\nexpect pref Visits 7\n", error), 1);
    EXPECT_EQ(error, "script:3: expect pref Visits 7: expected Visits = 7, it is 1");
    EXPECT_EQ(Run("expect text Nowhere hi\n", error), 1);
    EXPECT_NE(error.find("no object at \"Nowhere\""), std::string::npos);
}

TEST_F(DriverTest, StoreSurvivesARestart) {
    std::string error;
    ASSERT_EQ(Run("prefs-set-int Coins 250\nwait 0.1\n", error), 0) << error;
    out.str("");
    // Visits is still the 1 left by the first run when the script begins, and becomes 2 once the
    // wait lets Mover start again.
    ASSERT_EQ(Run("expect pref Coins 250\nexpect pref Visits 1\nwait 0.1\nexpect pref Visits 2\n", error), 0)
        << error;
}

TEST(ScriptParse, BadLinesAreOneLineErrors) {
    const BadLine cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "wait takes seconds"},
        {"wait -1", "wait takes seconds"},
        {"wait soon", "wait takes seconds"},
        {"frames 2.5", "frames takes a whole number"},
        {"tap", "tap takes an object path"},
        {"move", "move takes an object path or X,Y"},
        {"call Canvas/A", "call takes an object path and Component.Operation"},
        {"call Canvas/A Operation 3", "call takes an object path and Component.Operation"},
        {"find", "find takes a component class"},
        {"release now", "release takes nothing"},
        {"prefs-set-int Key 99999999999", "32-bit integer"},
        {"print everything", "print takes prefs"},
        {"expect active A maybe", "true or false"},
        {"expect weather sunny", "expect takes scene, pref, active or text"},
        {"press", "press takes an object path or X,Y"},
        {"print object", "print object takes an object path"},
        {"print prefs now", "print prefs takes nothing"},
        {"frames 3 4", "frames takes a whole number"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> out;
        std::string error;
        // The comment line in front puts the bad line second, so the "script:2: " prefix also
        // proves that comments are counted.
        EXPECT_FALSE(ParseScript(std::string("# header\n") + c.line + "\n", out, error)) << c.line;
        EXPECT_EQ(error.rfind("script:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The message has to fit on one line of output.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ScriptParse, ArgumentsLandWhereTheirCommandReadsThem) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(ParseScript(
        "press 10,-2.5\npress Canvas/A\nexpect text Canvas/A  two  words\nscreenshot a.png\n", out, error))
        << error;
    ASSERT_EQ(out.size(), 4u);
    // Two numbers with a comma make a point, signs and fractions included; the next line shows
    // that other text is kept as an object path.
    EXPECT_TRUE(out[0].Is("press") && out[0].atPoint && out[0].x == 10 && out[0].y == -2.5f);
    EXPECT_TRUE(!out[1].atPoint && out[1].path == "Canvas/A");
    // Spaces between path and value are dropped, those inside the value are kept.
    EXPECT_TRUE(out[2].Is("expect text") && out[2].path == "Canvas/A" && out[2].value == "two  words");
    // Must be an assertion, since the next line reads through the pointer.
    ASSERT_NE(out[3].OutputFile(), nullptr);
    EXPECT_EQ(*out[3].OutputFile(), "a.png");
    // A command that writes no file answers with null.
    EXPECT_EQ(out[2].OutputFile(), nullptr);
}

// The README's command table is the one the runner's command list produces.
TEST(ScriptCommands, ReadmeTableMatchesTheCommandList) {
    // Reads the README from the source tree, so the test needs the sources in place when it runs.
    std::ifstream in(fs::path(VELMORA_SOURCE_TESTS) / ".." / "README.md");
    ASSERT_TRUE(in);
    std::string table, line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line == "| command | does |") inTable = true;
        // The first line without a leading bar ends the table. If the header row is never found,
        // table stays empty and the comparison below fails.
        if (inTable && line.rfind("|", 0) != 0) break;
        if (inTable) table += line + "\n";
    }
    EXPECT_EQ(table, ScriptCommandsMarkdown()) << "README.md's table of headless commands should read:\n"
                                               << ScriptCommandsMarkdown();
}

}  // namespace
}  // namespace vel::test
