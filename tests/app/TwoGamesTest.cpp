// Two game processes on one data folder, as a player starting the game twice: the second is refused
// at once with a message and writes nothing, and every coin the first earns in its 20 contests is kept.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/RunGame.h"
#include "platform/prefs/Prefs.h"

extern char** environ;

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// The guided first contest, then contests restarted from its result stage, `rounds` in all.
std::string ContestsScript(int rounds) {
    std::ifstream in(std::string(VELMORA_SOURCE_TESTS) + "/game/e2e/capture_save.script");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string s;
    for (size_t i = 3; i < 14 && i < lines.size(); ++i) s += lines[i] + "\n";  // up to the first Done
    for (int r = 1; r < rounds; ++r)
        s += "wait 21\ntap ResultCanvas/CompletePanel/CompleteButtons/RestartButton\nframes 2\n"
             "tap Canvas/FinalizePanel/CompleteButton\n";
    return s + "wait 21\n";
}

int StoredCash(const fs::path& data) {
    Prefs p(data);
    return p.Load() == PrefsSource::Store ? p.GetInt("TotalCash") : -1;
}

class TwoGames : public ::testing::Test {
  protected:
    TwoGames() {
        dir = fs::temp_directory_path() / ("velmora-two-games-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "contests.script") << ContestsScript(kRounds);
    }
    ~TwoGames() override { fs::remove_all(dir); }

    // Starts a game playing the contests on `data`, without waiting for it.
    pid_t Start(const fs::path& data) {
        const std::string bin = VELMORA_BINARY, script = (dir / "contests.script").string();
        const std::string folder = data.string();
        std::vector<char*> argv = {const_cast<char*>(bin.c_str()),
                                   const_cast<char*>("--headless"),
                                   const_cast<char*>("--scene"),
                                   const_cast<char*>("GameTutorial"),
                                   const_cast<char*>("--seed"),
                                   const_cast<char*>("5"),
                                   const_cast<char*>("--data-dir"),
                                   const_cast<char*>(folder.c_str()),
                                   const_cast<char*>("--script"),
                                   const_cast<char*>(script.c_str()),
                                   nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static constexpr int kRounds = 20;
    fs::path dir;
};

TEST_F(TwoGames, TheSecondIsRefusedAndTheFirstKeepsEveryCoin) {
    // Alone, these contests earn this much.
    const pid_t alone = Start(dir / "alone");
    ASSERT_EQ(Wait(alone), 0);
    const int earned = StoredCash(dir / "alone");
    ASSERT_GE(earned, kRounds * 250);

    // Together: the second starts once the first holds the folder (its id is in the lock).
    const fs::path data = dir / "shared";
    const pid_t first = Start(data);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string holder;
    while (holder != std::to_string(first) + "\n" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // waiting for the other process only
        std::ifstream in(data / "velmora.lock");
        std::stringstream text;
        text << in.rdbuf();
        holder = text.str();
    }
    ASSERT_EQ(holder, std::to_string(first) + "\n");
    const GameResult second = RunGame("--headless --scene GameTutorial --seed 5 --data-dir " + data.string() +
                                      " --script " + (dir / "contests.script").string());
    EXPECT_EQ(second.code, 1) << second.output;
    EXPECT_NE(second.output.find("Another Velmora (process " + std::to_string(first) +
                                 ") is already playing with the data folder"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(StoredCash(data), earned);
}

}  // namespace
}  // namespace vel::test
