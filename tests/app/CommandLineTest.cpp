/*
 * Starts the built game as a child process with various command lines and judges it by exit code
 * and printed text. The codes tell apart a command line or script that cannot be parsed (2), a run
 * whose expectation failed (1) and success (0). Scripts go through files in the system's temporary
 * folder, with the process id in the name so that test processes running side by side do not
 * collide. RunGame builds a shell command, so arguments and prefixes are shell text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/RunGame.h"
#include "platform/headless/Script.h"

namespace {

namespace fs = std::filesystem;

using Result = vel::test::GameResult;
using vel::test::RunGame;

// The unnamed stream is destroyed at the end of its statement, so the text is on disk before the
// path reaches the game.
fs::path TempFile(const std::string& name, const std::string& text) {
    fs::path p = fs::temp_directory_path() / ("velmora-cli-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(p) << text;
    return p;
}

TEST(CommandLine, BadArgumentsAreOneLineErrorsWithExitTwo) {
    for (const char* args : {"--frobnicate", "--dt", "--dt 0", "--dt abc", "--seed -4", "--frames x",
                             "--script /tmp/x.script", "--platform", "--platform windows", "--region",
                             "--region europe", "--audience", "--audience adults"}) {
        Result r = RunGame(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        // rfind with position 0 matches only at the very start, so nothing may be printed before
        // the prefix.
        EXPECT_EQ(r.output.rfind("velmora: ", 0), 0u) << r.output;
    }
}

// The region defaults to the system locale's country; --region names another.
TEST(CommandLine, TheConsentFormFollowsTheLocaleUnlessTheRegionIsNamed) {
    fs::path script = TempFile("region.script", "wait 3\nprint object ConsentCanvas/ConsentPanel\n");
    auto formShown = [&](const std::string& args, const std::string& env) {
        fs::path data = fs::temp_directory_path() / ("velmora-cli-region-" + std::to_string(::getpid()));
        // An empty data folder for each run keeps anything an earlier run saved from deciding
        // whether the form shows.
        fs::remove_all(data);
        Result r = RunGame("--headless --scene MainMenu --data-dir " + data.string() + " --script " +
                               script.string() + " " + args,
                           env);
        fs::remove_all(data);
        EXPECT_EQ(r.code, 0) << r.output;
        return r.output.find("\"activeSelf\":true") != std::string::npos;
    };
    // `env` comes after RunGame's own LC_ALL and so overrides it; with LC_ALL and LC_MESSAGES
    // empty, LANG decides.
    EXPECT_TRUE(formShown("", "env LC_ALL= LC_MESSAGES= LANG=de_AT.UTF-8"));
    EXPECT_FALSE(formShown("", "env LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8"));
    EXPECT_FALSE(formShown("--region other", "env LC_ALL=fr_FR.UTF-8"));
    // Without a prefix the locale stays C.UTF-8, which names no country, so the form can only come
    // from --region.
    EXPECT_TRUE(formShown("--region ch", ""));
}

TEST(CommandLine, BadScriptLineIsExitTwoAndFailedExpectationExitOne) {
    fs::path bad = TempFile("bad.script", "wait 1\nfly away\n");
    Result r = RunGame("--headless --script " + bad.string());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("script:2: unknown command \"fly\""), std::string::npos) << r.output;

    fs::path data = fs::temp_directory_path() / ("velmora-cli-data-" + std::to_string(::getpid()));
    fs::path wrong = TempFile("wrong.script", "frames 2\nexpect scene Nowhere\n");
    r = RunGame("--headless --data-dir " + data.string() + " --script " + wrong.string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("script:2: expect scene Nowhere"), std::string::npos) << r.output;
    fs::remove_all(data);
    fs::remove(bad);
    fs::remove(wrong);
}

TEST(CommandLine, HelpListsTheScriptCommands) {
    Result r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find(vel::ScriptCommandsHelp()), std::string::npos) << r.output;
}

// The content generators read the committed copy of the schema; it must be what the game registers.
TEST(CommandLine, CommittedSchemaIsWhatTheGameRegisters) {
    Result r = RunGame("--dump-schema");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(fs::path(VELMORA_SOURCE_TESTS) / ".." / "tools/scenes/schema.json", std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole schemas.
    EXPECT_TRUE(r.output == committed.str())
        << "tools/scenes/schema.json differs from the components the game registers; refresh it with\n"
           "  build/debug/velmora --dump-schema > tools/scenes/schema.json\n"
           "and re-run the scene generator";
}

TEST(CommandLine, ContentCheckPassesOnTheGameContent) {
    Result r = RunGame("--check-content");
    EXPECT_EQ(r.code, 0) << r.output;
}

// The demo that scripts/play runs where no window opens must keep up with the scenes it walks through.
TEST(CommandLine, DemoScriptPlaysThroughToTheResult) {
    // The game is started from inside this folder, because the demo's pictures land in the current
    // directory.
    fs::path dir = fs::temp_directory_path() / ("velmora-demo-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Result r = RunGame("--headless --data-dir " + (dir / "data").string() + " --script " +
                           std::string(VELMORA_CONTENT_DIR) + "/demo/demo.script",
                       "cd " + dir.string() + " &&");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "15-result.png")) << r.output;
    fs::remove_all(dir);
}

}  // namespace
