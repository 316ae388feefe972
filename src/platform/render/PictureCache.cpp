/*
 * Packs RGBA pictures into files named by a hash and reads them back, refusing a file whose
 * header, length or checksum disagrees. Bake fills a folder from SVG documents on several threads:
 * each document is checked, keyed, then read back or drawn and written, and smaller levels are
 * halved from it. Read looks in the one folder that Folder holds for the whole process, while Bake
 * works on the folder it is given. Key ties the two sides together: a reader finds a picture only
 * by asking with the same document bytes and size the writer used.
 */
#include "platform/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/core/Threads.h"
#include "platform/io/FileBytes.h"
#include "platform/render/AssetLoaders.h"
#include "platform/render/SvgRaster.h"

namespace vel {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'V', 'E', 'L', 'P', 'I', 'C', '1', '\n'};
// magic, width, height, key, the pixels' CRC-32, the packed size
constexpr size_t kHeader = sizeof(kMagic) + 4 + 4 + 8 + 4 + 8;
constexpr const char* kExtension = ".pic";
// Levels made ahead besides the whole picture (see Texture::Small): thumbnails and icons drawn at a
// quarter of their size or so are read as they are rather than halved from the whole at every start.
constexpr int kBakedLevels = 3;

// The key becomes sixteen hex digits padded with zeros, so 0x2a gives 000000000000002a.pic. Bake
// compares these names to tell which files are still wanted.
fs::path FileOf(const fs::path& folder, uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(key), kExtension);
    return folder / name;
}

// Appends the low bytes of v, lowest first, whatever the machine's own byte order: 0x0102 in 4
// bytes becomes 02 01 00 00. Get reads the same order, so the two must change together.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t Get(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// The result depends on the order of the calls as well as the values, so a 16 by 32 picture and a
// 32 by 16 one are mixed differently.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdULL;
}

}  // namespace

fs::path PictureCache::BesideProgram() {
    fs::path folder;
    // SDL allocates this string and the caller must free it; it is null where the platform has no
    // such path, which leaves the folder empty.
    if (char* base = SDL_GetBasePath()) {
        folder = fs::path(base) / "pictures";
        SDL_free(base);
    }
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return {};
    return folder;
}

// Set once, on the first call, then shared. A `pictures` folder that appears beside the program
// after that is not noticed, but the returned reference lets a caller point the cache elsewhere.
fs::path& PictureCache::Folder() {
#ifdef VELMORA_PICTURE_CACHE_DIR
    static fs::path folder = VELMORA_PICTURE_CACHE_DIR;
#else
    static fs::path folder = BesideProgram();
#endif
    return folder;
}

uint64_t PictureCache::Key(const std::vector<uint8_t>& document, int width, int height) {
    // The same key from the same bytes on every platform and standard library (the web build reads
    // what the desktop made): two checksums of the document, not the library's string hash.
    const uint64_t crc = libdeflate_crc32(0, document.data(), document.size());
    const uint64_t adler = libdeflate_adler32(1, document.data(), document.size());
    // The checksums fill the upper and lower half of one 64-bit value. Any change to what is
    // mixed, or to its order, orphans the files already made: the next Bake makes new ones and
    // removes the old.
    uint64_t h = Mix(crc << 32 | adler, document.size());
    h = Mix(h, static_cast<uint32_t>(width));
    h = Mix(h, static_cast<uint32_t>(height));
    // Another rasteriser may draw other pixels.
    const SDL_version* v = IMG_Linked_Version();
    return Mix(h,
               (static_cast<uint64_t>(v->major) << 16) | (static_cast<uint64_t>(v->minor) << 8) | v->patch);
}

bool PictureCache::Has(uint64_t key) {
    if (Folder().empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(FileOf(Folder(), key), ec);
}

bool PictureCache::Read(uint64_t key, int width, int height, Image& out) {
    return !Folder().empty() && ReadFrom(Folder(), key, width, height, out);
}

// Changes `out` only on success, so a caller can fall back to drawing after a false. Bake also
// uses it to test whether a file already there is still whole.
bool PictureCache::ReadFrom(const fs::path& folder, uint64_t key, int width, int height, Image& out) {
    if (width <= 0 || height <= 0) return false;
    const size_t raw = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> bytes;
    std::string error;
    // Packed pixels never come out larger than a little over their own size.
    if (!FileBytes::Read(FileOf(folder, key), bytes, error, kHeader + raw + raw / 8 + 4096) ||
        bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return false;
    const uint8_t* h = bytes.data() + sizeof kMagic;
    // Offsets count from just after the magic: width at 0, height at 4, key at 8, checksum at 16,
    // packed size at 20. The size must match the rest of the file exactly, which catches one cut
    // short or with bytes added.
    if (Get(h, 4) != static_cast<uint64_t>(width) || Get(h + 4, 4) != static_cast<uint64_t>(height) ||
        Get(h + 8, 8) != key || Get(h + 20, 8) != bytes.size() - kHeader)
        return false;
    // One decompressor per thread, kept between calls: Bake's workers read at the same time, and a
    // decompressor must not be shared by two calls at once.
    thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> unpacker(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!unpacker) return false;
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(raw);
    size_t unpacked = 0;
    // The output buffer has exactly the expected size, so a stream that unpacks to more fails
    // here. One that unpacks to less fails the length test, and altered pixels fail the checksum,
    // which is taken over the unpacked bytes.
    if (libdeflate_deflate_decompress(unpacker.get(), bytes.data() + kHeader, bytes.size() - kHeader,
                                      img.rgba.data(), raw, &unpacked) != LIBDEFLATE_SUCCESS ||
        unpacked != raw || libdeflate_crc32(0, img.rgba.data(), raw) != Get(h + 16, 4))
        return false;
    out = std::move(img);
    return true;
}

bool PictureCache::Write(const fs::path& folder, uint64_t key, const Image& picture, std::string& error) {
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> packer(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    if (!packer || picture.Empty()) {
        error = "cannot pack the picture";
        return false;
    }
    std::vector<uint8_t> file(kMagic, kMagic + sizeof kMagic);
    Put(file, static_cast<uint32_t>(picture.width), 4);
    Put(file, static_cast<uint32_t>(picture.height), 4);
    Put(file, key, 8);
    Put(file, libdeflate_crc32(0, picture.rgba.data(), picture.rgba.size()), 4);
    Put(file, 0, 8);  // the packed size, once known
    // The buffer is sized for the worst case first, then cut to what was really used. With this
    // bound a result of 0 is not expected, but it is still treated as failure.
    const size_t bound = libdeflate_deflate_compress_bound(packer.get(), picture.rgba.size());
    file.resize(kHeader + bound);
    const size_t packed = libdeflate_deflate_compress(packer.get(), picture.rgba.data(), picture.rgba.size(),
                                                      file.data() + kHeader, bound);
    if (packed == 0) {
        error = "cannot pack the picture";
        return false;
    }
    file.resize(kHeader + packed);
    // Fills in the size left as zero above. It is the header's last 8 bytes, lowest byte first as
    // Put writes them.
    for (int i = 0; i < 8; ++i)
        file[kHeader - 8 + i] = static_cast<uint8_t>(static_cast<uint64_t>(packed) >> (8 * i));
    return FileBytes::WriteAtomic(FileOf(folder, key), file.data(), file.size(), error);
}

// The counts in `result` are of documents, not files, and are added to what it already holds. A
// document that cannot be drawn is listed and the rest go on; a failed write makes the whole call
// return false.
bool PictureCache::Bake(const fs::path& content, const fs::path& folder, Baked& result, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself is tested rather than the error code, so one that exists already is fine.
    if (!fs::is_directory(folder, ec)) {
        error = "cannot make the folder " + folder.string();
        return false;
    }
    std::vector<fs::path> documents;
    for (auto it =
             fs::recursive_directory_iterator(content, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".svg") documents.push_back(it->path());
    }
    if (ec) {
        error = "cannot list " + content.string() + ": " + ec.message();
        return false;
    }
    std::sort(documents.begin(), documents.end());

    std::mutex lock;
    std::set<std::string> wanted;
    std::atomic<size_t> next{0};
    std::string writeError;
    // Claims a file for this run; false if another document (a copy of this one) claimed it first.
    auto claim = [&](const fs::path& file) {
        std::lock_guard<std::mutex> hold(lock);
        return wanted.insert(file.filename().string()).second;
    };
    // Whether the file reads back whole, else writes it; false (the reason in `why`) if it cannot.
    auto keep = [&](uint64_t key, const Image& picture, std::string& why) {
        Image there;
        return ReadFrom(folder, key, picture.width, picture.height, there) ||
               Write(folder, key, picture, why);
    };
    auto work = [&] {
        std::error_code fileError;
        // The atomic counter hands each index to one worker only, so no document is done twice and
        // a slow one holds up just its own thread.
        for (size_t i = next++; i < documents.size(); i = next++) {
            std::vector<uint8_t> bytes;
            std::string why;
            int w = 0, h = 0, scale = 1;
            Image whole;
            enum { Failed, Made, Kept } outcome = Failed;
            bool writeFailed = false;
            if (FileBytes::Read(documents[i], bytes, why, AssetLoaders::kMaxFileBytes) &&
                SvgRaster::Check(bytes, w, h, scale, why)) {
                const uint64_t key = Key(bytes, w, h);
                if (!claim(FileOf(folder, key))) {
                    outcome = Kept;  // a copy of a document made already
                } else if (ReadFrom(folder, key, w, h, whole)) {
                    outcome = Kept;
                } else if (SvgRaster::Draw(bytes, w, h, whole, why) && whole.width == w &&
                           whole.height == h) {
                    writeFailed = !Write(folder, key, whole, why);
                    outcome = writeFailed ? Failed : Made;
                }
                // The first levels, halved from the whole as the loader would halve it.
                Image level = std::move(whole);
                // A copy of an earlier document leaves `whole` empty, so the loop ends at once. A
                // 1 by 1 picture halves to itself, and its key is already claimed, so nothing is
                // written again.
                for (int k = 1; k <= kBakedLevels && outcome != Failed && !level.Empty(); ++k) {
                    level = HalfSize(level);
                    const uint64_t levelKey = Key(bytes, level.width, level.height);
                    if (claim(FileOf(folder, levelKey)) && !keep(levelKey, level, why)) {
                        writeFailed = true;
                        outcome = Failed;
                    }
                }
            }
            std::lock_guard<std::mutex> hold(lock);
            if (outcome == Kept) ++result.kept;
            if (outcome == Made) ++result.made;
            if (outcome == Failed)
                result.failed.push_back(fs::relative(documents[i], content, fileError).string());
            // Only the first write error is kept, under the same lock as the counts.
            if (writeFailed && writeError.empty()) writeError = why;
        }
    };
    std::vector<std::thread> workers;
    // Between 1 and 16 workers. The calling thread is one of them, so the loop below starts at 1.
    const unsigned cores = std::max(1u, std::min(16u, WorkerThreads()));
    for (unsigned t = 1; t < cores; ++t) workers.emplace_back(work);
    work();
    for (auto& t : workers) t.join();
    // Workers finish in varying order; sorting makes the list the same from run to run.
    std::sort(result.failed.begin(), result.failed.end());
    // Returning here leaves old files in place: they are removed only after a run whose writes all
    // succeeded.
    if (!writeError.empty()) {
        error = writeError;
        return false;
    }
    // Files of documents that changed or went.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Other kinds of file in the folder are left alone.
        if (entry.path().extension() == kExtension && !wanted.count(name) && fs::remove(entry.path(), ec))
            ++result.removed;
    }
    return true;
}

Image HalfSize(const Image& picture) {
    Image half;
    half.width = (picture.width + 1) / 2;
    half.height = (picture.height + 1) / 2;
    half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
        // On an odd side the last row or column is used twice: a width of 5 gives 3, and the last
        // pixel reads column 4 for both x0 and x1.
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, picture.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, picture.width - 1);
            const uint8_t* p[4] = {picture.Pixel(x0, y0), picture.Pixel(x1, y0), picture.Pixel(x0, y1),
                                   picture.Pixel(x1, y1)};
            // The sum of four alphas, at most 1020. Adding 2 before dividing by 4 rounds to
            // nearest.
            const unsigned a = p[0][3] + p[1][3] + p[2][3] + p[3][3];
            uint8_t* o = half.Pixel(x, y);
            o[3] = static_cast<uint8_t>((a + 2) / 4);
            if (a == 4 * 255) {
                // Opaque, as most of a picture is: a plain mean.
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            } else if (a > 0) {
                // One pixel of red 200 and alpha 255 beside three clear ones gives alpha 64 and
                // red still 200, where a plain mean would give 50. If all four are clear, the
                // colour stays at the zeros from resize.
                unsigned r = 0, g = 0, b = 0;
                for (const uint8_t* q : p) {
                    r += q[0] * q[3];
                    g += q[1] * q[3];
                    b += q[2] * q[3];
                }
                o[0] = static_cast<uint8_t>((r + a / 2) / a);
                o[1] = static_cast<uint8_t>((g + a / 2) / a);
                o[2] = static_cast<uint8_t>((b + a / 2) / a);
            }
        }
    }
    return half;
}

}  // namespace vel
