#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vel {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "velmora-prefs ";
constexpr std::string_view kHeader = "velmora-prefs 1\n";
constexpr std::string_view kTrailer = "end ";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kTmpSuffix = ".tmp";
constexpr std::string_view kBakSuffix = ".bak";
constexpr std::string_view kDamagedSuffix = ".damaged-";

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

std::uint64_t Fnv1a64(std::string_view data) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

void AppendHex64(std::string& out, std::uint64_t v) {
    for (int shift = 60; shift >= 0; shift -= 4) out += kHexDigits[(v >> shift) & 0xF];
}

bool IsRawSafe(unsigned char c) {
    return c > 0x20 && c != 0x7F && c != '\\';
}

void AppendEscaped(std::string& out, std::string_view s) {
    // Copies runs of plain bytes at once; most keys and values have nothing to escape.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (IsRawSafe(c)) continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        if (c == '\\') {
            out += "\\\\";
        } else {
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        }
    }
    out.append(s.data() + run, s.size() - run);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view field, std::string& out) {
    out.clear();
    std::size_t run = 0;  // start of the plain bytes not yet copied
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (IsRawSafe(c)) continue;
        if (c != '\\') return false;  // a raw space, control byte or newline is never written
        out.append(field.data() + run, i - run);
        if (i + 1 < field.size() && field[i + 1] == '\\') {
            out += '\\';
            i += 1;
        } else if (i + 3 < field.size() && field[i + 1] == 'x') {
            const int hi = HexValue(field[i + 2]), lo = HexValue(field[i + 3]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 3;
        } else {
            return false;
        }
        run = i + 1;
    }
    out.append(field.data() + run, field.size() - run);
    return true;
}

template <typename Entry>
std::string Serialise(const std::vector<const Entry*>& sorted) {
    std::size_t estimate = kHeader.size() + 48;
    for (const Entry* kv : sorted) {
        estimate += kv->first.size() + 16;
        if (const auto* s = std::get_if<std::string>(&kv->second)) estimate += s->size();
    }
    std::string out;
    out.reserve(estimate + estimate / 8);
    out += kHeader;
    for (const Entry* kv : sorted) {
        if (const auto* i = std::get_if<std::int32_t>(&kv->second)) {
            out += "i ";
            AppendEscaped(out, kv->first);
            out += ' ';
            char digits[16];
            const auto r = std::to_chars(digits, digits + sizeof digits, *i);
            out.append(digits, r.ptr);
        } else {
            out += "s ";
            AppendEscaped(out, kv->first);
            out += ' ';
            AppendEscaped(out, std::get<std::string>(kv->second));
        }
        out += '\n';
    }
    const std::uint64_t sum = Fnv1a64(out);
    out += kTrailer;
    out += std::to_string(sorted.size());
    out += ' ';
    AppendHex64(out, sum);
    out += '\n';
    return out;
}

// A short, printable excerpt of untrusted file content for a log line.
std::string Excerpt(std::string_view s) {
    std::string out;
    AppendEscaped(out, s.substr(0, 24));
    return out;
}

// Parses a whole store file into `out`; on failure leaves a reason for the log in `reason`.
template <typename Map>
bool Parse(std::string_view data, Map& out, std::string& reason) {
    out.clear();
    if (data.empty()) {
        reason = "empty file";
        return false;
    }
    if (!data.starts_with(kHeader)) {
        const std::string_view first = data.substr(0, data.find('\n'));
        reason = first.starts_with(kMagic)
                     ? "unsupported format version '" + Excerpt(first.substr(kMagic.size())) + "'"
                     : "not a preference store (header '" + Excerpt(first) + "')";
        return false;
    }
    // The end line is the last line; the file must stop right after its newline.
    const std::size_t lastNewline =
        data.size() >= 2 ? data.rfind('\n', data.size() - 2) : std::string_view::npos;
    if (data.back() != '\n' || lastNewline == std::string_view::npos) {
        reason = "truncated (no end line)";
        return false;
    }
    const std::size_t trailerStart = lastNewline + 1;
    const std::string_view trailer = data.substr(trailerStart, data.size() - 1 - trailerStart);
    if (!trailer.starts_with(kTrailer)) {
        reason = "truncated (no end line)";
        return false;
    }
    const std::string_view counts = trailer.substr(kTrailer.size());
    const std::size_t space = counts.find(' ');
    std::size_t count = 0;
    const auto [countEnd, countErr] = std::from_chars(counts.data(), counts.data() + counts.size(), count);
    std::string expected;
    AppendHex64(expected, Fnv1a64(data.substr(0, trailerStart)));
    if (space == std::string_view::npos || countErr != std::errc() || countEnd != counts.data() + space ||
        counts.substr(space + 1).size() != expected.size()) {
        reason = "malformed end line";
        return false;
    }
    if (counts.substr(space + 1) != expected) {
        reason = "checksum mismatch";
        return false;
    }

    std::string key, text;
    std::size_t line = 1, records = 0;
    std::string_view body = data.substr(kHeader.size(), trailerStart - kHeader.size());
    while (!body.empty()) {
        ++line;
        const std::size_t eol = body.find('\n');  // the body ends in '\n', so there is one
        const std::string_view rec = body.substr(0, eol);
        body.remove_prefix(eol + 1);
        const std::size_t sep = rec.size() > 2 ? rec.find(' ', 2) : std::string_view::npos;
        const bool shapeOk = rec.size() > 2 && (rec[0] == 'i' || rec[0] == 's') && rec[1] == ' ' &&
                             sep != std::string_view::npos;
        if (!shapeOk || !Unescape(rec.substr(2, sep - 2), key)) {
            reason = "bad record on line " + std::to_string(line);
            return false;
        }
        const std::string_view field = rec.substr(sep + 1);
        PrefValue value;
        if (rec[0] == 'i') {
            std::int32_t v = 0;
            const auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), v);
            if (field.empty() || err != std::errc() || end != field.data() + field.size()) {
                reason = "bad integer on line " + std::to_string(line);
                return false;
            }
            value = v;
        } else {
            if (!Unescape(field, text)) {
                reason = "bad string on line " + std::to_string(line);
                return false;
            }
            value = std::move(text);
        }
        if (!out.emplace(std::move(key), std::move(value)).second) {
            reason = "key repeated on line " + std::to_string(line);
            return false;
        }
        ++records;
    }
    if (records != count) {
        reason = "record count mismatch";
        return false;
    }
    return true;
}

enum class ReadResult {
    Ok,
    Missing,
    Unreadable,  // exists but cannot be read (no permission, not a regular file, an I/O error)
    Damaged,     // a regular file that cannot be a store (too large)
};

constexpr std::size_t kMaxStoreBytes = Prefs::kMaxStoreBytes;

// Reads the first `limit` bytes of a regular file, without blocking.
bool ReadPrefix(const fs::path& path, std::size_t limit, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char chunk[65536];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - out.size()));
        if (n > 0) {
            out.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return true;
}

// The records of a store too large to load, where they parse: a whole file that checks out gives all
// of them; else every well-formed record line after the header up to the end line, the first of a key
// repeated winning. Empty when the file is not a store at all.
template <typename Map>
std::size_t Salvage(const fs::path& path, Map& out) {
    out.clear();
    std::string bytes, reason;
    if (!ReadPrefix(path, Prefs::kMaxSalvageBytes, bytes) || !bytes.starts_with(kHeader)) return 0;
    if (Parse(bytes, out, reason)) return out.size();
    std::string_view body = std::string_view(bytes).substr(kHeader.size());
    Map one;
    while (!body.empty()) {
        const std::size_t eol = body.find('\n');
        if (eol == std::string_view::npos) break;  // cut off mid-record
        const std::string_view line = body.substr(0, eol + 1);
        body.remove_prefix(eol + 1);
        if (line.starts_with(kTrailer)) break;
        // One record as a store of its own: the same checks as a whole file's.
        std::string single(kHeader);
        single += line;
        std::string sum;
        AppendHex64(sum, Fnv1a64(single));
        single += std::string(kTrailer) + "1 " + sum + "\n";
        if (!Parse(single, one, reason)) continue;
        for (auto& kv : one) out.emplace(kv.first, std::move(kv.second));
    }
    return out.size();
}

ReadResult ReadWholeFile(const fs::path& path, std::string& out, std::string& error) {
    out.clear();
    // Without blocking: a FIFO or a device in the store's place must not hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = "cannot open: " + ErrnoText(errno);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot read: " + ErrnoText(errno);
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxStoreBytes) {
        error = "file too large (" + std::to_string(st.st_size) + " bytes)";
        ::close(fd);
        return ReadResult::Damaged;
    }
    out.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            out.append(chunk, static_cast<std::size_t>(n));
            if (out.size() > kMaxStoreBytes) {  // grew while being read
                error = "file too large";
                ::close(fd);
                return ReadResult::Damaged;
            }
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = "cannot read: " + ErrnoText(errno);
            ::close(fd);
            return ReadResult::Unreadable;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

// Writes `data` to a new file at `path` and fsyncs it. With `exclusive` an existing file is an error
// rather than truncated (it might be a hard link to a finished store). On failure the file is removed.
bool WriteFileSynced(const PrefsFileOps& ops, const fs::path& path, std::string_view data, bool exclusive,
                     std::string& error, int& err) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == ENOENT) {
        // First run: the data folder may not exist yet.
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fd = ::open(path.c_str(), flags, 0644);
    }
    if (fd < 0) {
        err = errno;
        error = "cannot create " + path.string() + ": " + ErrnoText(err);
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ops.write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            error = "cannot write " + path.string() + ": " + ErrnoText(err);
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ops.fsync(fd) != 0) {
        err = errno;
        error = "cannot sync " + path.string() + ": " + ErrnoText(err);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        err = errno;
        error = "cannot close " + path.string() + ": " + ErrnoText(err);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Makes finished renames in the folder durable. Some file systems refuse to sync a directory; the
// renames still happened, so failures are ignored.
void SyncDir(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

}  // namespace

PrefsFileOps PrefsFileOps::System() {
    return {[](int fd, const void* data, std::size_t size) -> long { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); }};
}

Prefs::Prefs(fs::path dir) : dir_(std::move(dir)) {}

fs::path Prefs::StorePath() const {
    return dir_ / std::string(kFileName);
}
fs::path Prefs::BackupPath() const {
    return WithSuffix(StorePath(), kBakSuffix);
}

std::int32_t Prefs::GetInt(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
}

std::string Prefs::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        orderValid_ = false;
    } else if (const auto* v = std::get_if<std::int32_t>(&it->second); v && *v == value) {
        return;
    } else {
        it->second = value;
    }
    dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        orderValid_ = false;
    } else if (auto* s = std::get_if<std::string>(&it->second)) {
        if (*s == value) return;
        s->assign(value);
    } else {
        it->second = std::string(value);
    }
    dirty_ = true;
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    orderValid_ = false;
    dirty_ = true;
}

const std::vector<const Prefs::Map::value_type*>& Prefs::Sorted() const {
    // Elements of an unordered_map never move, so the order stays valid until a key is added or the
    // store is reloaded; saving does not sort again every frame.
    if (!orderValid_) {
        order_.clear();
        order_.reserve(values_.size());
        for (const auto& kv : values_) order_.push_back(&kv);
        std::sort(order_.begin(), order_.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        orderValid_ = true;
    }
    return order_;
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::Entries() const {
    std::vector<std::pair<std::string, Value>> out;
    out.reserve(values_.size());
    for (const auto* kv : Sorted()) out.emplace_back(kv->first, kv->second);
    return out;
}

bool Prefs::MoveAside(const fs::path& file, std::string& asidePath) {
    // Pick one more than the highest number already used, so earlier damaged files are all kept and the
    // numbers keep their order.
    const std::string prefix = file.filename().string() + std::string(kDamagedSuffix);
    unsigned long long highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        unsigned long long n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [ptr, err] = std::from_chars(first, last, n);
        if (err == std::errc() && ptr == last) highest = std::max(highest, n);
    }
    const fs::path target = dir_ / (prefix + std::to_string(highest + 1));
    if (::rename(file.c_str(), target.c_str()) != 0) {
        asidePath = "cannot rename it to " + target.string() + ": " + ErrnoText(errno);
        return false;
    }
    SyncDir(dir_);
    asidePath = target.string();
    return true;
}

void Prefs::CheckBackup() {
    // A damaged backup is reported and kept aside like a damaged store, rather than replaced unseen
    // by the next Flush().
    const fs::path bak = BackupPath();
    std::string bytes, reason;
    Map unused;
    const ReadResult r = ReadWholeFile(bak, bytes, reason);
    if (r == ReadResult::Missing || (r == ReadResult::Ok && Parse(bytes, unused, reason))) return;
    if (r == ReadResult::Unreadable) {
        // Not known to be damaged: left as it is, and not replaced by later saves either.
        backupUnreadable_ = true;
        Log::Error("prefs: backup " + bak.string() + " cannot be read (" + reason +
                   "); it is left alone and not updated");
        return;
    }
    std::string aside;
    backupDamagedInPlace_ = !MoveAside(bak, aside);
    Log::Error("prefs: backup " + bak.string() + " is damaged (" + reason + "); " +
               (backupDamagedInPlace_ ? aside : "kept as " + aside));
}

PrefsSource Prefs::Load() {
    values_.clear();
    orderValid_ = false;
    committed_.clear();
    dirty_ = false;
    main_ = MainState::Absent;
    backupDamagedInPlace_ = false;
    backupUnreadable_ = false;
    loadError_.clear();

    const fs::path main = StorePath();
    const fs::path bak = BackupPath();
    std::string bytes, reason;
    Map loaded;

    // A store that exists but cannot be read is not damaged: nothing is moved, removed or replaced,
    // and the caller stops rather than run on values older than those on disk.
    auto unreadable = [&](const fs::path& file) {
        main_ = MainState::Unreadable;
        values_.clear();
        loadError_ = "cannot read " + file.string() + " (" + reason + ")";
        Log::Error("prefs: " + loadError_);
        return PrefsSource::Unreadable;
    };

    const ReadResult mainRead = ReadWholeFile(main, bytes, reason);
    if (mainRead == ReadResult::Unreadable) return unreadable(main);
    bool mainParsed = mainRead == ReadResult::Ok && Parse(bytes, loaded, reason);
    const std::string mainReason = reason;

    // Temporary files of a flush that was cut short: never a finished snapshot, so never read.
    std::error_code ec;
    fs::remove(WithSuffix(StorePath(), kTmpSuffix), ec);
    fs::remove(WithSuffix(BackupPath(), kTmpSuffix), ec);

    if (mainParsed) {
        values_ = std::move(loaded);
        committed_ = std::move(bytes);
        main_ = MainState::Good;
        CheckBackup();
        return PrefsSource::Store;
    }

    // The backup is read before the damaged store is moved, so an unreadable backup moves nothing.
    std::string bakBytes;
    const ReadResult bakRead = ReadWholeFile(bak, bakBytes, reason);
    if (bakRead == ReadResult::Unreadable) return unreadable(bak);

    const bool mainDamaged = mainRead != ReadResult::Missing;
    // A store that only grew too large holds the newest values there are: its records are salvaged
    // (before it moves) rather than lost to an older backup or an empty store.
    Map salvaged;
    const std::size_t salvagedKeys = mainRead == ReadResult::Damaged ? Salvage(main, salvaged) : 0;
    if (mainDamaged) {
        std::string aside;
        const std::string note =
            salvagedKeys ? "; its " + std::to_string(salvagedKeys) + " readable key(s) are used" : "";
        if (MoveAside(main, aside)) {
            Log::Error("prefs: " + main.string() + " is damaged (" + mainReason + "); kept as " + aside +
                       note);
        } else {
            main_ = MainState::DamagedInPlace;
            Log::Error("prefs: " + main.string() + " is damaged (" + mainReason + "); " + aside + note);
        }
    }
    if (salvagedKeys) {
        values_ = std::move(salvaged);
        dirty_ = true;  // the next save writes them back as a store of their own
        // A good backup stays as it is; a damaged one is kept aside like any other.
        if (bakRead == ReadResult::Damaged ||
            (bakRead == ReadResult::Ok && !Parse(bakBytes, loaded, reason))) {
            std::string aside;
            backupDamagedInPlace_ = !MoveAside(bak, aside);
            Log::Error("prefs: backup " + bak.string() + " is damaged (" + reason + "); " +
                       (backupDamagedInPlace_ ? aside : "kept as " + aside));
        }
        return PrefsSource::Salvaged;
    }

    if (bakRead == ReadResult::Ok && Parse(bakBytes, loaded, reason)) {
        values_ = std::move(loaded);
        Log::Info("prefs: " + std::string(mainDamaged ? "using" : main.string() + " is missing; using") +
                  " backup " + bak.string());
        return PrefsSource::Backup;
    }
    if (bakRead == ReadResult::Missing) {
        if (mainDamaged) Log::Error("prefs: no backup " + bak.string() + "; starting with an empty store");
        return PrefsSource::Empty;
    }
    std::string aside;
    backupDamagedInPlace_ = !MoveAside(bak, aside);
    Log::Error("prefs: backup " + bak.string() + " is damaged (" + reason + "); " +
               (backupDamagedInPlace_ ? aside : "kept as " + aside) + "; starting with an empty store");
    return PrefsSource::Empty;
}

bool Prefs::Flush() {
    if (!dirty_) return true;
    std::string error;
    int err = 0;
    if (main_ == MainState::NotLoaded) {
        // Without Load() we do not know whether the files on disk are valid, so we must not replace them.
        error = "Flush() before Load()";
    } else if (main_ == MainState::Unreadable) {
        error = "the store on disk could not be read, so it is not replaced";
    } else if (WriteStore(error, err)) {
        if (!flushError_.empty()) Log::Info("prefs: " + StorePath().string() + " is written again");
        flushError_.clear();
        saveProblem_.clear();
        dirty_ = false;
        ++writes_;
        return true;
    }
    saveProblem_ = err ? ErrnoText(err) : error;
    ReportFlushError(error);
    return false;
}

void Prefs::ReportFlushError(const std::string& error) {
    // Flush() is retried every frame; log a failure when it starts or changes, not sixty times a second.
    if (error == flushError_) return;
    flushError_ = error;
    Log::Error("prefs: could not save " + StorePath().string() + ": " + error +
               "; the values are kept in memory and saving is retried");
}

bool Prefs::WriteStore(std::string& error, int& err) {
    const fs::path main = StorePath();
    if (main_ == MainState::DamagedInPlace) {
        std::string aside;
        if (!MoveAside(main, aside)) {
            err = errno;
            error = "the damaged store is still in the way (" + aside + ")";
            return false;
        }
        Log::Info("prefs: damaged " + main.string() + " kept as " + aside);
        main_ = MainState::Absent;
    }

    std::string buffer = Serialise(Sorted());
    if (buffer.size() > kMaxStoreBytes) {
        // The next start would refuse it: the store on disk stays the last good one.
        error = "the saved progress would be " + std::to_string(buffer.size() >> 20) +
                " MiB, more than the " + std::to_string(kMaxStoreBytes >> 20) + " MiB a start reads";
        return false;
    }
    const fs::path tmp = WithSuffix(main, kTmpSuffix);
    if (!WriteFileSynced(fileOps_, tmp, buffer, false, error, err)) return false;
    if (main_ == MainState::Good && !backupUnreadable_) MakeBackup();
    if (::rename(tmp.c_str(), main.c_str()) != 0) {
        err = errno;
        error = "cannot rename " + tmp.string() + ": " + ErrnoText(err);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncDir(dir_);
    committed_ = std::move(buffer);
    main_ = MainState::Good;
    return true;
}

void Prefs::MakeBackup() {
    // The backup is a second line of defence (against a store damaged later on the device); a frame whose
    // backup fails is still saved, since prefs.store itself is replaced atomically.
    const fs::path main = StorePath();
    const fs::path bak = BackupPath();
    const fs::path bakTmp = WithSuffix(bak, kTmpSuffix);
    std::string error;
    bool ok = true;
    if (backupDamagedInPlace_) {
        std::string aside;
        ok = MoveAside(bak, aside);
        if (ok) {
            backupDamagedInPlace_ = false;
            Log::Info("prefs: damaged backup " + bak.string() + " kept as " + aside);
        } else {
            error = "the damaged backup is still in the way (" + aside + ")";
        }
    }
    if (ok) {
        ::unlink(bakTmp.c_str());
        // prefs.store is never modified in place, so a hard link is as good as a copy; a copy of the bytes
        // we wrote or loaded is the fallback on file systems without links.
        int err = 0;
        ok = ::link(main.c_str(), bakTmp.c_str()) == 0 ||
             WriteFileSynced(fileOps_, bakTmp, committed_, true, error, err);
    }
    if (ok && ::rename(bakTmp.c_str(), bak.c_str()) != 0) {
        error = "cannot rename " + bakTmp.string() + ": " + ErrnoText(errno);
        ::unlink(bakTmp.c_str());
        ok = false;
    }
    if (ok) {
        backupError_.clear();
    } else if (error != backupError_) {
        backupError_ = error;
        Log::Error("prefs: could not update the backup " + bak.string() + ": " + error);
    }
}

// ---- PlayerPrefs ----

namespace {
// Whether a write without a store was reported, per engine.
struct MissingStore : WorldPart {
    bool reported = false;
};

Prefs* Store() {
    return Engine::HasCurrent() ? Engine::Current().FindService<Prefs>() : nullptr;
}

Prefs* WritableStore(std::string_view key) {
    if (Prefs* p = Store()) {
        if (Engine::HasCurrent()) Engine::Current().world().Part<MissingStore>().reported = false;
        return p;
    }
    if (!Engine::HasCurrent()) {
        Log::Error("prefs: no engine is running; the write of '" + Excerpt(key) + "' is lost");
        return nullptr;
    }
    bool& reported = Engine::Current().world().Part<MissingStore>().reported;
    if (!reported) {
        reported = true;
        Log::Error("prefs: no store installed; the write of '" + Excerpt(key) +
                   "' is lost (further ones too)");
    }
    return nullptr;
}
}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key) {
    Prefs* p = Store();
    return p ? p->GetInt(key) : 0;
}
std::string PlayerPrefs::GetString(std::string_view key) {
    Prefs* p = Store();
    return p ? p->GetString(key) : "";
}
bool PlayerPrefs::HasKey(std::string_view key) {
    Prefs* p = Store();
    return p && p->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (Prefs* p = WritableStore(key)) p->SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (Prefs* p = WritableStore(key)) p->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Prefs* p = WritableStore(key)) p->DeleteKey(key);
}

std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> keys;
    if (Prefs* p = Store()) {
        keys.reserve(p->Size());
        for (auto& [key, value] : p->Entries()) keys.push_back(std::move(key));
    }
    return keys;
}

Prefs* PlayerPrefs::Current() {
    return Store();
}

}  // namespace vel
