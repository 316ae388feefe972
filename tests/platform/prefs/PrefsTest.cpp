/*
 * Checks the preference store through its public calls and through the bytes it leaves in a
 * temporary folder. A typical test loads a Prefs, sets values, calls Flush, then loads a second
 * Prefs from the same folder to act as a restart, so that only what reached the disk can be seen.
 * Files the writer would not produce come from Sealed or are cut from its output, and a table
 * pairs them with the outcome expected of Load. A second table injects save faults and removes
 * them again to check the retry. The error log outlives a single test, so exact error counts
 * depend on the fixture clearing it first.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsTestUtil.h"

namespace vel {
namespace {

using test::TempDir;
using namespace std::string_literals;

// Counts the Error entries logged since the last Log::Clear(), which the fixture calls before each
// test. Tests that compare with an exact number rely on nothing else logging errors in between.
std::size_t ErrorCount() {
    const auto& entries = Log::Entries();
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const LogEntry& e) { return e.level == LogLevel::Error; }));
}

// Wraps record lines in the store's header and end line, with a correct checksum, so that tests can
// build files the writer would never produce.
std::string Sealed(const std::string& records, std::optional<int> count = std::nullopt) {
    // The checksum covers the header and the records but not the end line that carries it, so it
    // must be computed before that line is appended.
    std::string out = "velmora-prefs 1\n" + records;
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The bytes are read as unsigned char because a negative char would be sign-extended and
    // change the upper bits of the hash. Xor before multiply is the FNV-1a order; swapping the two
    // gives another checksum.
    for (unsigned char c : out) h = (h ^ c) * 0x100000001b3ull;
    // Sixteen hex digits, zero-padded, plus the terminating NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    // A record ends in one raw newline, and newlines inside keys or values are written as \x0a
    // text, so counting newlines counts records. Passing a count overrides this while the checksum
    // stays correct, which isolates the count check.
    const int n = count.value_or(static_cast<int>(std::count(records.begin(), records.end(), '\n')));
    return out + "end " + std::to_string(n) + " " + hex + "\n";
}

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }

    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // folder.
    TempDir dir_;
};

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsDefaults) {
    Prefs p(dir_.Path());
    EXPECT_EQ(p.Load(), PrefsSource::Empty);
    EXPECT_EQ(ErrorCount(), 0u);  // a first run is not an error
    EXPECT_EQ(p.GetInt("TotalCash"), 0);
    EXPECT_EQ(p.GetString("PlayerName"), "");
    EXPECT_FALSE(p.HasKey("PlayerName"));
    EXPECT_FALSE(p.Dirty());

    p.SetInt("Sound", 1);
    EXPECT_EQ(p.GetInt("Sound"), 1);
    EXPECT_EQ(p.GetString("Sound"), "");  // an integer key read as a string
    EXPECT_FALSE(p.HasKey("sound"));      // keys are case-sensitive
    EXPECT_EQ(p.GetInt("sound"), 0);

    p.SetString("Sound", "loud");  // the type follows the last write
    EXPECT_EQ(p.GetInt("Sound"), 0);
    EXPECT_EQ(p.GetString("Sound"), "loud");
    // The string replaced the integer under the same key, so one entry is left rather than one for
    // each type.
    EXPECT_EQ(p.Entries(), (std::vector<std::pair<std::string, PrefValue>>{{"Sound", "loud"s}}));
}

TEST_F(PrefsTest, OnlyChangesMakeTheStoreDirty) {
    Prefs p(dir_.Path());
    p.Load();
    p.SetInt("A", 1);
    p.SetString("B", "x");
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.Dirty());

    p.SetInt("A", 1);  // same values again: nothing to write
    p.SetString("B", "x");
    EXPECT_FALSE(p.Dirty());

    p.SetString("A", "1");  // same text, other type
    EXPECT_TRUE(p.Dirty());
}

TEST_F(PrefsTest, AwkwardKeysAndValuesSurviveARestart) {
    std::string allBytes;
    // 100000 bytes are 390 full runs through the 256 byte values plus 160 more, so each byte value
    // appears many times inside one long value.
    for (int i = 0; i < 100000; ++i) allBytes += static_cast<char>(i % 256);
    // Literals with a NUL inside need the s suffix; without it the string would end at the NUL and
    // "nul\0key" would become "nul". The map also sorts by unsigned byte value, the order in which
    // Entries() is expected to list the keys.
    const std::map<std::string, PrefValue> values = {
        {"", "empty key"s},
        {"Counter", INT32_MAX},
        {"counter", INT32_MIN},
        {"minus one", -1},
        {"zero", 0},
        {"with space", " "s},
        {"new\nline", "\n\n"s},
        {"tab\tand\r\nCRLF", "line1\nline2\r\n"s},
        {"quote\"'", "\"quoted\""s},
        {"back\\slash", "\\"s},
        {"\\x41", "\\\\x00"s},  // text that looks like an escape
        {"nul\0key"s, "\0"s},
        {"Zo\xc3\xab \xf0\x9f\x8c\xb8", "\xe2\x9c\xbf UTF-8"s},
        {"\xff\xfe not UTF-8", "\x80"s},
        {"end 1 0000000000000000", "looks like an end line"s},
        {"velmora-prefs 1", "i x 1\ns y z"s},
        {"empty value", ""s},
        {"all bytes", allBytes},
    };
    {
        Prefs p(dir_.Path());
        p.Load();
        // Written as a string here and as an integer after the loop, both before the one Flush, so
        // the file must carry only the later type.
        p.SetString("Switches", "first a string");
        for (const auto& [key, value] : values) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                p.SetInt(key, *i);
            } else {
                p.SetString(key, std::get<std::string>(value));
            }
        }
        p.SetInt("Switches", 7);
        ASSERT_TRUE(p.Flush());
    }
    auto expected = values;
    expected["Switches"] = 7;

    Prefs restarted(dir_.Path());
    EXPECT_EQ(restarted.Load(), PrefsSource::Store);
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_EQ(restarted.Entries(),
              (std::vector<std::pair<std::string, PrefValue>>(expected.begin(), expected.end())));
    // Key and value both contain a NUL. If either were cut at it, the value would come back empty
    // or the key would be found as "nul".
    EXPECT_EQ(restarted.GetString("nul\0key"s), "\0"s);
    EXPECT_FALSE(restarted.HasKey("nul"));
}

// The on-disk format is what players' devices hold; a change to it must be deliberate.
TEST_F(PrefsTest, FileFormatIsStable) {
    // Each record is a type letter, a space, the key, a space and the value. The first has an
    // empty key, hence two spaces in a row. Spaces, newlines, NUL and 0x7f become \xNN and a
    // backslash is doubled, while UTF-8 bytes and quotes stay as they are. The end line gives the
    // record count and the checksum.
    const std::string golden =
        "velmora-prefs 1\n"
        "s  \\x0a\n"
        "i Counter -7\n"
        "s Name Zo\xc3\xab\\x20\"Z\"\\x0a\n"
        "s back\\\\slash \\x00\\x7f\n"
        "end 4 dd2aa409c3c46798\n";
    // Listed in byte order, where capitals come before small letters: "", "Counter", "Name",
    // "back\slash". The comparison with Entries() below is sensitive to that order.
    const std::vector<std::pair<std::string, PrefValue>> entries = {
        {"", "\n"s}, {"Counter", -7}, {"Name", "Zo\xc3\xab \"Z\"\n"s}, {"back\\slash", "\0\x7f"s}};
    {
        Prefs p(dir_.Path());
        p.Load();
        for (const auto& [key, value] : entries) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                p.SetInt(key, *i);
            } else {
                p.SetString(key, std::get<std::string>(value));
            }
        }
        ASSERT_TRUE(p.Flush());
    }
    EXPECT_EQ(dir_.Read("prefs.store"), golden);

    // The same bytes are loaded from a folder no Prefs has written to, so reading is checked
    // independently of writing.
    TempDir other;
    other.Write("prefs.store", golden);
    Prefs p(other.Path());
    EXPECT_EQ(p.Load(), PrefsSource::Store);
    EXPECT_EQ(p.Entries(), entries);
}

TEST_F(PrefsTest, BackupHoldsThePreviousSavedFrame) {
    {
        Prefs p(dir_.Path());
        p.Load();
        p.SetInt("Counter", 1);
        ASSERT_TRUE(p.Flush());
        EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "prefs.store.bak"));  // nothing older to keep
        p.SetInt("Counter", 2);
        ASSERT_TRUE(p.Flush());
        p.SetInt("Counter", 3);
        ASSERT_TRUE(p.Flush());
    }
    // After three saves the store holds 3 and the backup 2. Deleting the store forces the load to
    // use the backup, and a merely missing store is not logged as an error.
    std::filesystem::remove(dir_.Path() / "prefs.store");
    Prefs p(dir_.Path());
    EXPECT_EQ(p.Load(), PrefsSource::Backup);
    EXPECT_EQ(p.GetInt("Counter"), 2);
    EXPECT_EQ(ErrorCount(), 0u);
}

// What Load() makes of the files a crash, a full disk or a faulty device can leave behind.
struct LoadCase {
    // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    // nullopt means the file does not exist; an empty string means it exists with zero bytes. The
    // two lead to different results: a missing store is no error, an empty one is damaged.
    std::optional<std::string> main, bak, tmp;
    PrefsSource source;
    int counter;                               // "Counter" after Load
    std::vector<std::string> errors;           // logged error fragments; empty: no error at all
    std::map<std::string, std::string> files;  // the whole folder after Load
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failure would print the object's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kOld = Sealed("i Counter 1\ns Name old\n");
const std::string kNew = Sealed("i Counter 2\ns Name new\n");
const std::string kGarbage = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage"s;

// Changes one letter and leaves length, layout and end line alone, so only the checksum can reveal
// it. The text must contain "new", because the result of find is used as an index unchecked.
std::string Flipped(std::string s) {
    s[s.find("new")] = 'N';
    return s;
}

std::vector<LoadCase> LoadCases() {
    // Ends in the middle of a key, at "s Na".
    const std::string cutMidRecord = kNew.substr(0, kNew.find("Name") + 2);
    // Count and checksum are still complete here; the missing final newline alone must make the
    // file count as damaged.
    const std::string noLastNewline = kNew.substr(0, kNew.size() - 1);
    const std::string noEndLine = kNew.substr(0, kNew.find("end"));
    // 15 is the length of "velmora-prefs 1", so substr(15) continues at the newline that ends the
    // header.
    const std::string wrongMagic = "VELMORA-prefs 1" + kNew.substr(15);
    const std::string newerVersion = "velmora-prefs 2" + kNew.substr(15);
    const std::string trailingBytes = kNew + "i Counter 9\n";
    // One more than INT32_MAX. This and the following sealed files have a matching checksum, so
    // the refusal has to come from checking the records themselves.
    const std::string overflow = Sealed("i Counter 2147483648\n");
    const std::string repeated = Sealed("i Counter 2\ni Counter 3\n");
    const std::string rawSpace = Sealed("s Name two words\n");
    const std::string badEscape = Sealed("s Name \\q\n");
    // One record, but the end line claims two.
    const std::string wrongCount = Sealed("i Counter 2\n", 2);

    // Builds the common case: the store is rejected, Load falls back to kOld with Counter 1, and
    // the rejected bytes are kept under a numbered name. No prefs.store is expected afterwards,
    // since Load moves the damaged one away and only a later save creates a new one.
    auto mainDamagedBakGood = [&](const char* name, const std::string& main) {
        return LoadCase{name,
                        main,
                        kOld,
                        std::nullopt,
                        PrefsSource::Backup,
                        1,
                        {"prefs.store is damaged", "kept as"},
                        {{"prefs.store.bak", kOld}, {"prefs.store.damaged-1", main}}};
    };
    return {
        {"FirstRun", std::nullopt, std::nullopt, std::nullopt, PrefsSource::Empty, 0, {}, {}},
        {"GoodStoreWinsOverItsBackup",
         kNew,
         kOld,
         std::nullopt,
         PrefsSource::Store,
         2,
         {},
         {{"prefs.store", kNew}, {"prefs.store.bak", kOld}}},
        {"LeftoverTmpIsIgnoredAndRemoved",
         kOld,
         std::nullopt,
         Sealed("i Counter 3\n"),
         PrefsSource::Store,
         1,
         {},
         {{"prefs.store", kOld}}},
        {"MissingStoreUsesBackup",
         std::nullopt,
         kOld,
         std::nullopt,
         PrefsSource::Backup,
         1,
         {},
         {{"prefs.store.bak", kOld}}},
        mainDamagedBakGood("CutMidRecord", cutMidRecord),
        mainDamagedBakGood("CutBeforeLastNewline", noLastNewline),
        mainDamagedBakGood("CutBeforeEndLine", noEndLine),
        mainDamagedBakGood("BadChecksum", Flipped(kNew)),
        mainDamagedBakGood("Garbage", kGarbage),
        mainDamagedBakGood("EmptyFile", ""),
        mainDamagedBakGood("WrongMagic", wrongMagic),
        mainDamagedBakGood("NewerVersion", newerVersion),
        mainDamagedBakGood("BytesAfterEndLine", trailingBytes),
        mainDamagedBakGood("IntegerOverflow", overflow),
        mainDamagedBakGood("RepeatedKey", repeated),
        mainDamagedBakGood("UnescapedSpace", rawSpace),
        mainDamagedBakGood("UnknownEscape", badEscape),
        mainDamagedBakGood("WrongRecordCount", wrongCount),
        {"DamagedStoreNoBackup",
         Flipped(kNew),
         std::nullopt,
         std::nullopt,
         PrefsSource::Empty,
         0,
         {"prefs.store is damaged", "no backup"},
         {{"prefs.store.damaged-1", Flipped(kNew)}}},
        {"BothDamaged",
         noEndLine,
         kGarbage,
         std::nullopt,
         PrefsSource::Empty,
         0,
         {"prefs.store is damaged", "prefs.store.bak is damaged", "starting with an empty store"},
         {{"prefs.store.damaged-1", noEndLine}, {"prefs.store.bak.damaged-1", kGarbage}}},
        {"MissingStoreDamagedBackup",
         std::nullopt,
         kGarbage,
         std::nullopt,
         PrefsSource::Empty,
         0,
         {"prefs.store.bak is damaged", "starting with an empty store"},
         {{"prefs.store.bak.damaged-1", kGarbage}}},
        {"GoodStoreDamagedBackup",
         kNew,
         noLastNewline,
         std::nullopt,
         PrefsSource::Store,
         2,
         {"prefs.store.bak is damaged"},
         {{"prefs.store", kNew}, {"prefs.store.bak.damaged-1", noLastNewline}}},
    };
}

class PrefsLoadTest : public PrefsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PrefsLoadTest, LoadsTheNewestValidFileAndKeepsDamagedOnes) {
    const LoadCase& c = GetParam();
    if (c.main) dir_.Write("prefs.store", *c.main);
    if (c.bak) dir_.Write("prefs.store.bak", *c.bak);
    if (c.tmp) dir_.Write("prefs.store.tmp", *c.tmp);

    Prefs p(dir_.Path());
    EXPECT_EQ(p.Load(), c.source);
    EXPECT_EQ(p.GetInt("Counter"), c.counter);
    // With fragments listed, each must appear in the log but further errors are tolerated; with
    // none listed, the log must hold no error.
    if (c.errors.empty()) {
        EXPECT_EQ(ErrorCount(), 0u);
    }
    for (const auto& fragment : c.errors) EXPECT_TRUE(Log::Contains(fragment)) << fragment;
    EXPECT_EQ(dir_.Files(), c.files);

    // Saving afterwards replaces nothing that was kept aside, and a restart reads the new frame cleanly.
    p.SetInt("Counter", 100);
    ASSERT_TRUE(p.Flush());
    Log::Clear();
    Prefs restarted(dir_.Path());
    EXPECT_EQ(restarted.Load(), PrefsSource::Store);
    EXPECT_EQ(restarted.GetInt("Counter"), 100);
    EXPECT_EQ(ErrorCount(), 0u);
    const auto files = dir_.Files();
    // Only the files kept aside are compared, because the save may rightly change the store and
    // its backup. If one has vanished, at() throws and the test fails.
    for (const auto& [name, content] : c.files) {
        if (name.find(".damaged-") != std::string::npos) {
            EXPECT_EQ(files.at(name), content) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsLoadTest, ::testing::ValuesIn(LoadCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// The next number is one above the highest, not the first gap: with 1 and 3 present, "four"
// becomes 4 although 2 is free. Each load uses a new Prefs, so the number must come from the
// folder and not from memory.
TEST_F(PrefsTest, DamagedFilesAreNumberedAfterTheHighestKept) {
    dir_.Write("prefs.store.damaged-1", "one");
    dir_.Write("prefs.store.damaged-3", "three");
    dir_.Write("prefs.store", "four");
    Prefs(dir_.Path()).Load();
    dir_.Write("prefs.store", "five");
    Prefs(dir_.Path()).Load();
    EXPECT_EQ(dir_.Files(), (std::map<std::string, std::string>{{"prefs.store.damaged-1", "one"},
                                                                {"prefs.store.damaged-3", "three"},
                                                                {"prefs.store.damaged-4", "four"},
                                                                {"prefs.store.damaged-5", "five"}}));
}

// Saving without having loaded would replace the store with Counter alone and lose its Name, so
// Flush must refuse while keeping the change pending.
TEST_F(PrefsTest, FlushBeforeLoadLeavesTheFilesAlone) {
    dir_.Write("prefs.store", kOld);
    Prefs p(dir_.Path());
    p.SetInt("Counter", 5);
    EXPECT_FALSE(p.Flush());
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(Log::Contains("before Load"));
    EXPECT_EQ(dir_.Files(), (std::map<std::string, std::string>{{"prefs.store", kOld}}));
}

TEST_F(PrefsTest, CreatesTheDataFolderOnFirstSave) {
    const auto folder = dir_.Path() / "not" / "yet";
    Prefs p(folder);
    EXPECT_EQ(p.Load(), PrefsSource::Empty);
    p.SetString("PlayerName", "Mira");
    ASSERT_TRUE(p.Flush());
    Prefs restarted(folder);
    restarted.Load();
    EXPECT_EQ(restarted.GetString("PlayerName"), "Mira");
}

// A fault that makes saving fail until it is removed again.
struct SaveFault {
    const char* name;
    // Called as a pair on the same folder, inject first. As plain function pointers they accept
    // only lambdas without captures, so anything to be restored must be recoverable from the
    // folder or the system.
    void (*inject)(const std::filesystem::path& folder);
    void (*remove)(const std::filesystem::path& folder);
};

const SaveFault kSaveFaults[] = {
    {"FolderReplacedByAFile",
     [](const std::filesystem::path& folder) {
         // Once a plain file stands at the folder's path, nothing below that path can be opened or
         // created. The real folder waits under another name with its contents intact.
         std::filesystem::rename(folder, folder.string() + ".moved");
         std::ofstream(folder) << "not a folder";
     },
     [](const std::filesystem::path& folder) {
         // The file has to go first, since a directory cannot be renamed onto a plain file.
         std::filesystem::remove(folder);
         std::filesystem::rename(folder.string() + ".moved", folder);
     }},
    {"DiskFull",  // the file size limit stands in for a full disk: write() stops part-way, then fails
     [](const std::filesystem::path&) {
         // Writing past the size limit raises SIGXFSZ, which by default ends the process. With the
         // signal ignored, write() returns an error that the store can handle.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit is lowered, so the process may raise it again without privileges.
         // 4096 bytes are fewer than the 10000-byte value the test saves, so the write is sure to
         // hit the limit.
         limit.rlim_cur = 4096;
         setrlimit(RLIMIT_FSIZE, &limit);
     },
     [](const std::filesystem::path&) {
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         setrlimit(RLIMIT_FSIZE, &limit);
         // The default action returns only after the limit has been raised.
         std::signal(SIGXFSZ, SIG_DFL);
     }},
};

void PrintTo(const SaveFault& f, std::ostream* os) {
    *os << f.name;
}

class PrefsSaveFaultTest : public PrefsTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(PrefsSaveFaultTest, FailedSaveKeepsValuesAndRetries) {
    const SaveFault& fault = GetParam();
    Prefs p(dir_.Path());
    p.Load();
    p.SetInt("Counter", 1);
    ASSERT_TRUE(p.Flush());
    const std::string saved = dir_.Read("prefs.store");

    fault.inject(dir_.Path());
    p.SetInt("Counter", 2);
    p.SetString("Big", std::string(10000, 'x'));
    // EXPECT rather than ASSERT, because a fatal failure would leave the test before the fault is
    // removed, and the lowered file size limit would then affect the tests that follow.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(p.Flush());
    fault.remove(dir_.Path());

    EXPECT_EQ(ErrorCount(), 1u);  // once, not every frame
    EXPECT_TRUE(Log::Contains("could not save"));
    EXPECT_TRUE(p.Dirty());
    EXPECT_EQ(p.GetInt("Counter"), 2);
    // Byte for byte the file saved before the fault, so a save that stops part-way must not have
    // touched it.
    EXPECT_EQ(dir_.Files(), (std::map<std::string, std::string>{{"prefs.store", saved}}));  // no stray tmp

    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.Dirty());
    Prefs restarted(dir_.Path());
    EXPECT_EQ(restarted.Load(), PrefsSource::Store);
    EXPECT_EQ(restarted.GetInt("Counter"), 2);
    EXPECT_EQ(restarted.GetString("Big").size(), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefsSaveFaultTest, ::testing::ValuesIn(kSaveFaults),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsTest, PlayerPrefsUsesTheRunningEnginesStore) {
    Engine engine;
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    PlayerPrefs::SetInt("TotalCash", 500);
    PlayerPrefs::SetString("PlayerName", "Mira");
    // Three reads and two writes without a store produce a single error between them.
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(Log::Contains("no store installed"));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);

    Prefs p(dir_.Path());
    p.Load();
    engine.AddService(&p);
    EXPECT_EQ(PlayerPrefs::Current(), &p);
    PlayerPrefs::SetInt("TotalCash", 500);
    PlayerPrefs::SetString("PlayerName", "Mira");
    EXPECT_EQ(p.GetInt("TotalCash"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Mira");
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerName"));
    EXPECT_TRUE(p.Dirty());
    engine.Step(1.0 / 60);  // the frame's end writes what changed
    EXPECT_FALSE(p.Dirty());
    // Reads the folder through a second store, which shows that the step wrote the value to disk
    // and did not merely clear the dirty flag.
    Prefs again(dir_.Path());
    again.Load();
    EXPECT_EQ(again.GetInt("TotalCash"), 500);

    engine.RemoveService(&p);  // a new gap without a store is reported again
    PlayerPrefs::SetInt("TotalCash", 1);
    // The log was not cleared in between, so this is the error of the first gap plus one for the
    // second.
    EXPECT_EQ(ErrorCount(), 2u);
    // The write made without a store was dropped and did not reach the one just removed.
    EXPECT_EQ(p.GetInt("TotalCash"), 500);
}

}  // namespace
}  // namespace vel
