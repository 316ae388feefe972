#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/EngineService.h"

namespace vel {

// A stored preference: a 32-bit signed integer or a string (arbitrary bytes, usually UTF-8).
using PrefValue = std::variant<std::int32_t, std::string>;

// Where Load() found the values it holds.
enum class PrefsSource {
    Empty,   // nothing usable on disk: a first run, or both files damaged (logged)
    Store,   // prefs.store
    Backup,  // prefs.store.bak, because prefs.store was missing or damaged
    // prefs.store was larger than a start reads (kept aside and logged): the records of its first
    // kMaxSalvageBytes that parse, rather than an older backup or nothing.
    Salvaged,
    // A file exists but cannot be read (no permission, not a regular file, an I/O error): nothing was
    // loaded, moved or replaced, Flush() refuses to write, and the game must not start (LoadError()).
    Unreadable,
};

// The calls a save writes its bytes with; tests put failing ones in to play a full or broken disk.
struct PrefsFileOps {
    long (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    static PrefsFileOps System();
};

// The game's persisted key-value store, kept in one file of the data folder.
//
// An engine service: the game reaches the store of the running engine through PlayerPrefs. Reads and
// writes work on memory and are visible at once; Flush() (called at the very end of a frame in which
// something changed) writes the whole store to disk so that a crash or a kill at any
// moment leaves a complete snapshot of a finished frame:
//
//   1. the store is serialised into one buffer and written to prefs.store.tmp with a single write(),
//      then fsync()ed;
//   2. the current prefs.store, if it is one we loaded or wrote, becomes prefs.store.bak: it is
//      hard-linked (or, where links are not supported, copied and fsync()ed) to prefs.store.bak.tmp,
//      which is renamed over prefs.store.bak. Files are never rewritten in place, so the link shares a
//      finished, immutable file;
//   3. prefs.store.tmp is renamed over prefs.store and the folder is fsync()ed.
//
// rename() replaces its target atomically, so prefs.store is always either the previous or the new
// complete file, and prefs.store.bak is always a complete copy of an earlier prefs.store. A damaged file
// (one that reads but fails the checks below, or is larger than kMaxStoreBytes) is never overwritten:
// Load() moves it aside to <name>.damaged-<N> and logs an error; the records of one that is only too
// large are salvaged where they parse. Files are opened without blocking and only
// regular files are read; one that exists but cannot be read is left exactly as it is.
//
// File format: text lines, each ending in '\n':
//
//   velmora-prefs 1                      magic and format version
//   i <key> <decimal int32>              an integer
//   s <key> <value>                      a string
//   ...                                  (records sorted by key, each key once)
//   end <record count> <checksum>        FNV-1a 64 of every byte before this line, 16 lowercase hex digits
//
// Keys and string values are escaped so that a field never holds a space, a control character or a
// newline: '\' is written as "\\", and bytes 0x00-0x20 and 0x7F as "\xHH". Every other byte, UTF-8
// included, is written as it is. The file must end right after the end line; anything else (a cut-off
// file, a flipped byte, another magic or version, a malformed record) makes the whole file damaged.
//
// Main thread only; no locking.
class Prefs : public EngineService {
  public:
    using Value = PrefValue;

    static constexpr std::string_view kFileName = "prefs.store";
    // The largest store a start reads; a save that would write a larger one is refused like a failing
    // save, so that no save leaves a store the next start would call damaged.
    static constexpr std::size_t kMaxStoreBytes = 16u << 20;
    // How much of a store larger than that is read to salvage its records.
    static constexpr std::size_t kMaxSalvageBytes = 64u << 20;

    explicit Prefs(std::filesystem::path dir);
    // One store per folder: two copies flushing the same files would undo each other's writes.
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Replaces the values in memory with those on disk (see PrefsSource). Damaged files are reported
    // with Log::Error and kept aside; leftover temporary files are removed. Never throws.
    PrefsSource Load();

    // Missing keys, and keys holding the other type, read as 0 / "".
    std::int32_t GetInt(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // A key holds one value; a write replaces it whatever its type. Writing the value a key already
    // holds does not make the store dirty.
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    // Removes a key; the store is dirty only when it held one.
    void DeleteKey(std::string_view key);

    // Every key and value, sorted by key (byte order); for debugger prints and tests.
    std::vector<std::pair<std::string, Value>> Entries() const;
    std::size_t Size() const { return values_.size(); }

    // True when memory holds writes that have not reached the disk yet.
    bool Dirty() const { return dirty_; }
    // How many times this run wrote the store (a device that keeps files elsewhere copies them then).
    std::uint64_t Writes() const { return writes_; }

    // After Load() returned Unreadable: which file and why, for the player.
    const std::string& LoadError() const { return loadError_; }
    // While saves fail: why, in a few words for the player ("No space left on device"); empty while
    // saving works.
    const std::string& SaveProblem() const { return saveProblem_; }

    // Writes the store if it is dirty. Returns true when the disk holds what memory holds. On failure
    // (disk full, folder not writable, ...) the error is logged once, the values stay in memory and the
    // store stays dirty, so the next frame's Flush() tries again.
    bool Flush();
    // The end of every frame: flushes when dirty.
    void AfterFrame() override {
        if (dirty_) Flush();
    }

    const std::filesystem::path& Dir() const { return dir_; }
    void SetFileOps(PrefsFileOps ops) { fileOps_ = ops; }
    std::filesystem::path StorePath() const;
    std::filesystem::path BackupPath() const;

  private:
    // What Load() found at prefs.store; decides whether Flush() may make it the backup.
    enum class MainState {
        NotLoaded,       // Load() has not run: Flush() refuses to touch the folder
        Absent,          // no file
        Good,            // a valid file whose bytes are in committed_
        DamagedInPlace,  // damaged and could not be moved aside: must not be replaced yet
        Unreadable,      // exists but could not be read: Flush() refuses to touch the folder
    };

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    const std::vector<const Map::value_type*>& Sorted() const;
    bool WriteStore(std::string& error, int& err);
    void MakeBackup();
    void CheckBackup();
    bool MoveAside(const std::filesystem::path& file, std::string& asidePath);
    void ReportFlushError(const std::string& error);

    std::filesystem::path dir_;
    PrefsFileOps fileOps_ = PrefsFileOps::System();
    Map values_;
    mutable std::vector<const Map::value_type*> order_;  // values_ sorted by key, while orderValid_
    mutable bool orderValid_ = false;
    bool dirty_ = false;
    std::uint64_t writes_ = 0;
    MainState main_ = MainState::NotLoaded;
    bool backupDamagedInPlace_ = false;  // a damaged prefs.store.bak that could not be moved aside
    bool backupUnreadable_ = false;      // a prefs.store.bak that could not be read: left alone
    std::string loadError_;
    std::string saveProblem_;
    std::string committed_;    // bytes of prefs.store while main_ == Good
    std::string flushError_;   // last logged flush error; empty while flushing works
    std::string backupError_;  // last logged backup error
};

// What the game calls: the store of the current engine (the Prefs among its services). With no store
// there, reads give 0 / "" / false and writes are dropped with one logged error.
class PlayerPrefs {
  public:
    static std::int32_t GetInt(std::string_view key);
    static std::string GetString(std::string_view key);
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // Every key, sorted.
    static std::vector<std::string> Keys();

    static Prefs* Current();
};

}  // namespace vel
