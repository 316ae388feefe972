#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTestUtil.h"

namespace vel {
namespace {

using test::TempDir;

// Every key of a frame holds that frame's number; a few hundred keys make each save long enough to be
// killed in the middle of it.
constexpr int kKeys = 300;

std::string KeyName(int i) {
    return "Key" + std::to_string(i);
}

std::string LoggedErrors() {
    std::string out;
    for (const auto& e : Log::Entries()) {
        if (e.level == LogLevel::Error) out += e.text + "\n";
    }
    return out;
}

// The child: loads the store, then runs frames forever. Each frame sets every key to the frame number,
// saves, and only then tells the parent the frame is finished.
[[noreturn]] void RunFrames(const std::filesystem::path& dir, int reportFd) {
    Log::SetEcho(true);  // the child's errors go to the test's stderr
    Log::Clear();
    Prefs p(dir);
    p.Load();
    if (!LoggedErrors().empty()) ::_exit(3);
    std::int32_t frame = p.GetInt("Counter");
    for (;;) {
        ++frame;
        p.SetInt("Counter", frame);
        p.SetString("Name", "frame " + std::to_string(frame));
        for (int i = 0; i < kKeys; ++i) p.SetInt(KeyName(i), frame);
        if (!p.Flush()) ::_exit(2);
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(4);
    }
}

struct Child {
    pid_t pid = -1;
    int reports = -1;  // read end of the child's pipe
};

Child StartChild(const std::filesystem::path& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        RunFrames(dir, fds[1]);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads one report; false at end of file (the child is gone).
bool ReadReport(int fd, std::int32_t& frame) {
    return ::read(fd, &frame, sizeof frame) == sizeof frame;
}

// Reads the frame a folder's store holds, checking that it is one whole frame. Returns 0 for no store.
std::int32_t LoadedFrame(const std::filesystem::path& dir, PrefsSource expected) {
    Log::Clear();
    Prefs p(dir);
    EXPECT_EQ(p.Load(), expected);
    EXPECT_EQ(LoggedErrors(), "");
    const std::int32_t frame = p.GetInt("Counter");
    if (frame == 0) {
        EXPECT_EQ(p.Size(), 0u);
        return 0;
    }
    int mismatched = 0;
    for (int i = 0; i < kKeys; ++i) mismatched += p.GetInt(KeyName(i)) != frame;
    EXPECT_EQ(mismatched, 0) << "keys from another frame than " << frame;
    EXPECT_EQ(p.GetString("Name"), "frame " + std::to_string(frame));
    EXPECT_EQ(p.Size(), static_cast<std::size_t>(kKeys + 2));
    return frame;
}

// The backup is checked on its own, as the store would be read if prefs.store were lost.
std::int32_t BackupFrame(const TempDir& dir) {
    TempDir alone;
    alone.Write("prefs.store", dir.Read("prefs.store.bak"));
    return LoadedFrame(alone.Path(), PrefsSource::Store);
}

TEST(PrefsCrashTest, KillAtAnyMomentLeavesTheLastFinishedFrame) {
    TempDir dir;

    // Measure how long a frame takes here, so that kill moments spread over whole frames.
    Child probe = StartChild(dir.Path());
    ASSERT_GT(probe.pid, 0);
    std::int32_t frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(ReadReport(probe.reports, frame));
    const auto frameTime = (std::chrono::steady_clock::now() - start) / 20;
    ::kill(probe.pid, SIGKILL);
    ::waitpid(probe.pid, nullptr, 0);
    ::close(probe.reports);

    std::int32_t onDisk = LoadedFrame(dir.Path(), PrefsSource::Store);
    std::mt19937 rng(0x5eed);
    for (int iteration = 0; iteration < 200; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        Child child = StartChild(dir.Path());
        ASSERT_GT(child.pid, 0);

        // Let it finish 0-3 frames (0: it may die while loading or in its first save), then kill it at a
        // random point of the following frames.
        std::int32_t reported = onDisk;
        const int waitFrames = static_cast<int>(rng() % 4);
        for (int i = 0; i < waitFrames && ReadReport(child.reports, frame); ++i) reported = frame;
        std::this_thread::sleep_for(frameTime * std::uniform_real_distribution<double>(0.0, 2.0)(rng));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        while (ReadReport(child.reports, frame)) reported = frame;
        ::close(child.reports);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, exit code " << WEXITSTATUS(status);

        // The store holds the last reported frame, or the one after it if the kill came between its
        // save and its report; never an older one, never a mix.
        const std::int32_t loaded = LoadedFrame(dir.Path(), PrefsSource::Store);
        EXPECT_GE(loaded, reported);
        EXPECT_LE(loaded, reported + 1);
        // The backup is a whole earlier frame: the one before, or the same one if the kill came after
        // the backup was replaced but before the store was.
        const std::int32_t backup = BackupFrame(dir);
        EXPECT_GE(backup, loaded - 1);
        EXPECT_LE(backup, loaded);
        for (const auto& [name, content] : dir.Files()) {
            EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        }
        if (::testing::Test::HasFailure()) break;
        onDisk = loaded;
    }
}

}  // namespace
}  // namespace vel
