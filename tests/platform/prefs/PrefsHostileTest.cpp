// The store on a hostile disk: files that exist but cannot be read, files that are not files, a disk
// that is full. Nothing may be lost or rolled back in silence.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTestUtil.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Writes a finished store (and its backup, by saving twice) holding TotalCash = cash.
void SaveCash(const fs::path& dir, int cash) {
    Prefs p(dir);
    p.Load();
    p.SetInt("TotalCash", cash - 1);
    ASSERT_TRUE(p.Flush());
    p.SetInt("TotalCash", cash);
    ASSERT_TRUE(p.Flush());
}

// Every entry of the folder (files, links, folders, FIFOs) with what it is and holds, to show that
// nothing was moved, removed or written.
std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink())
            out[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            out[name] = "file of " + std::to_string(e.file_size()) + " bytes";
        else
            out[name] = "other";
    }
    return out;
}

// Runs `body` where files without read permission really cannot be read: as root, in a child process
// that has given up root. Returns body's verdict (true: all held).
bool WithoutRoot(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* why;  // a fragment of LoadError()
};

class UnreadableStore : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableStore, StopsTheLoadAndTouchesNothing) {
    TempDir dir;
    SaveCash(dir.Path(), 500);
    GetParam().make(dir.Path());
    ::chmod(dir.Path().c_str(), 0777);  // the unprivileged child may create files: it must not
    const auto before = Listing(dir.Path());
    const std::string why = GetParam().why;
    const bool held = WithoutRoot([&] {
        Log::Clear();
        Prefs p(dir.Path());
        if (p.Load() != PrefsSource::Unreadable) return false;
        if (p.LoadError().find(why) == std::string::npos) return false;
        if (p.GetInt("TotalCash") != 0) return false;  // no older value stands in for the real one
        p.SetInt("TotalCash", 1);
        return !p.Flush() && Log::Contains("cannot read");
    });
    EXPECT_TRUE(held);
    EXPECT_EQ(Listing(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableStore,
    ::testing::Values(
        UnreadableCase{"noPermission", [](const fs::path& d) { ::chmod((d / "prefs.store").c_str(), 0); },
                       "Permission denied"},
        UnreadableCase{"fifo",
                       [](const fs::path& d) {
                           fs::remove(d / "prefs.store");
                           ::mkfifo((d / "prefs.store").c_str(), 0644);
                       },
                       "not a regular file"},
        UnreadableCase{"deviceLink",
                       [](const fs::path& d) {
                           fs::remove(d / "prefs.store");
                           fs::create_symlink("/dev/zero", d / "prefs.store");
                       },
                       "not a regular file"},
        UnreadableCase{"folder",
                       [](const fs::path& d) {
                           fs::remove(d / "prefs.store");
                           fs::create_directory(d / "prefs.store");
                       },
                       "not a regular file"},
        // The store is damaged, but the backup that would replace it cannot be read: nothing moves.
        UnreadableCase{"damagedStoreUnreadableBackup",
                       [](const fs::path& d) {
                           std::ofstream(d / "prefs.store", std::ios::trunc) << "garbage";
                           ::chmod((d / "prefs.store.bak").c_str(), 0);
                       },
                       "prefs.store.bak"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsHostile, AnUnreadableBackupBesideAGoodStoreIsLeftAlone) {
    TempDir dir;
    SaveCash(dir.Path(), 500);
    fs::remove(dir.Path() / "prefs.store.bak");
    ::mkfifo((dir.Path() / "prefs.store.bak").c_str(), 0644);
    Prefs p(dir.Path());
    EXPECT_EQ(p.Load(), PrefsSource::Store);
    EXPECT_EQ(p.GetInt("TotalCash"), 500);
    p.SetInt("TotalCash", 600);
    EXPECT_TRUE(p.Flush());
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "prefs.store.bak"));
}

// A store padded far past the read limit: kept aside as it is; only its start is read, and its
// records there are used rather than the older backup.
TEST(PrefsHostile, AHugeSparseStoreIsKeptAsideAndItsRecordsSalvaged) {
    TempDir dir;
    SaveCash(dir.Path(), 500);
    fs::resize_file(dir.Path() / "prefs.store", std::uintmax_t{3} << 30);
    Prefs p(dir.Path());
    EXPECT_EQ(p.Load(), PrefsSource::Salvaged);
    EXPECT_EQ(p.GetInt("TotalCash"), 500);
    EXPECT_TRUE(Log::Contains("too large"));
    EXPECT_EQ(fs::file_size(dir.Path() / "prefs.store.damaged-1"), std::uintmax_t{3} << 30);
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(p.Flush());  // written back as a store of its own
    Prefs again(dir.Path());
    EXPECT_EQ(again.Load(), PrefsSource::Store);
    EXPECT_EQ(again.GetInt("TotalCash"), 500);
}

// A store written by a game that let it grow past the read limit (thousands of counters): its
// coins and name are salvaged, whether the whole file checks out or a byte of it is wrong.
TEST(PrefsHostile, AStoreOverTheReadLimitKeepsItsCoinsAndName) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "a flipped byte" : "whole");
        TempDir dir;
        std::string file = test::OversizedStore(Prefs::kMaxStoreBytes);
        if (flipped) file[file.size() / 2] ^= 0x01;
        std::ofstream(dir.Path() / "prefs.store", std::ios::binary) << file;
        Log::Clear();
        Prefs p(dir.Path());
        EXPECT_EQ(p.Load(), PrefsSource::Salvaged);
        EXPECT_EQ(p.GetInt("TotalCash"), 12345);
        EXPECT_EQ(p.GetString("PlayerName"), "Mia");
        EXPECT_GT(p.Size(), 700000u);
        EXPECT_TRUE(Log::Contains("readable key(s) are used"));
        EXPECT_EQ(fs::file_size(dir.Path() / "prefs.store.damaged-1"), file.size());
    }
}

// No save writes a store the next start would refuse: it fails like a full disk, the band says why,
// and the last good store stays.
TEST(PrefsHostile, ASaveThatWouldPassTheReadLimitIsRefusedAndTheLastStoreKept) {
    TempDir dir;
    SaveCash(dir.Path(), 500);
    Prefs p(dir.Path());
    ASSERT_EQ(p.Load(), PrefsSource::Store);
    p.SetString("A", std::string(9u << 20, 'a'));
    p.SetString("B", std::string(9u << 20, 'b'));
    EXPECT_FALSE(p.Flush());
    EXPECT_NE(p.SaveProblem().find("MiB a start reads"), std::string::npos) << p.SaveProblem();
    EXPECT_TRUE(p.Dirty());
    EXPECT_LE(fs::file_size(dir.Path() / "prefs.store"), Prefs::kMaxStoreBytes);
    p.DeleteKey("B");  // back within the limit: the next save goes through
    EXPECT_TRUE(p.Flush());
    EXPECT_TRUE(p.SaveProblem().empty());
    Prefs again(dir.Path());
    EXPECT_EQ(again.Load(), PrefsSource::Store);
    EXPECT_EQ(again.GetInt("TotalCash"), 500);
    EXPECT_FALSE(again.HasKey("B"));
}

// A disk that fills up: a real small tmpfs where this machine lets us mount one, and everywhere a
// file layer whose writes fail with ENOSPC.
class FullDisk : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Log::Clear();
        if (GetParam()) {
            mount_ = dir_.Path() / "disk";
            fs::create_directory(mount_);
            if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=128k") != 0)
                GTEST_SKIP() << "no tmpfs here (" << std::strerror(errno) << "); the injected case covers it";
            mounted_ = true;
            store_ = mount_;
        } else {
            store_ = dir_.Path();
        }
        SaveCash(store_, 500);
    }
    void TearDown() override {
        if (mounted_) ::umount(mount_.c_str());
    }
    void Fill(Prefs& p) {
        if (mounted_) {
            std::ofstream filler(store_ / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size())) {
            }
        } else {
            p.SetFileOps({[](int, const void*, std::size_t) -> long {
                              errno = ENOSPC;
                              return -1;
                          },
                          [](int fd) { return ::fsync(fd); }});
        }
    }
    void Free(Prefs& p) {
        if (mounted_)
            fs::remove(store_ / "filler");
        else
            p.SetFileOps(PrefsFileOps::System());
    }

    TempDir dir_;
    fs::path mount_, store_;
    bool mounted_ = false;
};

TEST_P(FullDisk, SavesFailVisiblyKeepTheOldFileAndSucceedOnceThereIsRoom) {
    Prefs p(store_);
    ASSERT_EQ(p.Load(), PrefsSource::Store);
    Fill(p);
    p.SetInt("TotalCash", 750);
    EXPECT_FALSE(p.Flush());
    EXPECT_FALSE(p.Flush());  // retried every frame, reported once
    EXPECT_EQ(p.SaveProblem(), "No space left on device");
    EXPECT_TRUE(p.Dirty());
    EXPECT_EQ(p.GetInt("TotalCash"), 750);
    {
        Prefs disk(store_);
        disk.Load();
        EXPECT_EQ(disk.GetInt("TotalCash"), 500);  // the last finished save, whole
    }
    EXPECT_FALSE(fs::exists(store_ / "prefs.store.tmp"));

    Free(p);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(p.SaveProblem(), "");
    Prefs disk(store_);
    disk.Load();
    EXPECT_EQ(disk.GetInt("TotalCash"), 750);
}

INSTANTIATE_TEST_SUITE_P(Both, FullDisk, ::testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "tmpfs" : "injected"); });

}  // namespace
}  // namespace vel
