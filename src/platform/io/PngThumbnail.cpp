/*
 * Decodes PNG files into reduced pictures by averaging square blocks of pixels. Decode has libpng
 * deliver one row at a time and hands it to a Reducer, so a picture that is not interlaced is
 * never held at full size; ReduceWhole handles the interlaced ones. A libpng error goes through
 * Fail, which jumps back to the setjmp in Decode. DecodeFiles shares a list of files among
 * threads, with one result slot per file.
 */
#include "platform/io/PngThumbnail.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <thread>

#include "platform/core/Threads.h"
#include "platform/io/FileBytes.h"
#include "platform/io/Png.h"

namespace vel {

namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
    std::string* error;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    // The position never passes size, so the subtraction cannot wrap. png_error does not return,
    // so the copy runs only when n bytes are left.
    if (s->size - s->at < n) png_error(png, "the file ends early (truncated)");
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
}

// libpng requires that an error handler does not return, hence the jump. Decode clears the error
// beforehand, so the first message of a picture is the one kept.
void Fail(png_structp png, png_const_charp message) {
    auto* s = static_cast<Source*>(png_get_error_ptr(png));
    if (s && s->error && s->error->empty()) *s->error = message;
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// True means refused, with the message set. The pixel limit is inclusive: 8192 x 2048 passes, 8192
// x 2049 does not.
bool TooLarge(long long w, long long h, std::string& error) {
    if (w > 0 && h > 0 && w <= Png::kMaxSide && h <= Png::kMaxSide && w * h <= Png::kMaxPixels) return false;
    error = "PNG picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ", limit " +
            std::to_string(Png::kMaxSide) + " a side and " + std::to_string(Png::kMaxPixels) + " pixels)";
    return true;
}

// Rounds up so the longer side ends within the limit: 1000 pixels with maxSide 300 give (1000 +
// 299) / 300 = 4, hence 250. A picture already small enough gets 1 and keeps its size.
int FactorFor(int w, int h, int maxSide) {
    const int side = std::max(w, h);
    // At least 32 a side: a block is then at most 256 x 256 pixels, whose sums fit 32 bits.
    maxSide = std::max(maxSide, 32);
    return std::max(1, (side + maxSide - 1) / maxSide);
}

// Sums of one output row's blocks: colour weighted by alpha, and alpha.
class Reducer {
  public:
    // The picture is held by reference and must outlive the Reducer. A side of 1003 at factor 4
    // gives 250 blocks; the last 3 pixels take no part.
    Reducer(int width, int height, int factor, Image& out) : f_(factor), out_(out) {
        out_.width = std::max(1, width / factor);
        out_.height = std::max(1, height / factor);
        out_.rgba.assign(static_cast<size_t>(out_.width) * out_.height * 4, 0);
        sums_.assign(static_cast<size_t>(out_.width) * 4, 0);
    }
    // Rows must come once each, in order from 0, because the sums build up between calls. At
    // factor 4, rows 0 to 3 add to output row 0 and row 3 writes it out.
    void Row(int y, const uint8_t* rgba) {
        const int oy = y / f_;
        if (oy >= out_.height) return;
        // Block by block, so no division per pixel; sums of at most 255 x 255 x 8192 fit 32 bits.
        uint32_t* s = sums_.data();
        const uint8_t* p = rgba;
        for (int bx = 0; bx < out_.width; ++bx, s += 4) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < f_; ++k, p += 4) {
                const uint32_t al = p[3];
                r += p[0] * al;
                g += p[1] * al;
                b += p[2] * al;
                a += al;
            }
            s[0] += r;
            s[1] += g;
            s[2] += b;
            s[3] += a;
        }
        if ((y + 1) % f_ == 0) Flush(oy);
    }

  private:
    void Flush(int oy) {
        const uint32_t n = static_cast<uint32_t>(f_) * f_;
        uint8_t* dst = out_.Pixel(0, oy);
        for (int x = 0; x < out_.width; ++x) {
            uint32_t* s = &sums_[static_cast<size_t>(x) * 4];
            const uint32_t a = s[3];
            // Dividing by the alpha sum keeps clear pixels from tinting the result: two opaque red
            // and two fully clear green pixels give red 255, green 0 and alpha 510 / 4 = 127. A
            // block with no alpha at all becomes black, avoiding a division by zero.
            for (int c = 0; c < 3; ++c) dst[x * 4 + c] = a ? static_cast<uint8_t>(s[c] / a) : 0;
            dst[x * 4 + 3] = static_cast<uint8_t>(a / n);
            s[0] = s[1] = s[2] = s[3] = 0;
        }
    }
    int f_;
    Image& out_;
    std::vector<uint32_t> sums_;
};

// Interlaced pictures come in passes, so they are decoded whole (within Png's limits) and reduced.
bool ReduceWhole(const uint8_t* data, size_t size, int maxSide, Image& out, std::string& error) {
    Image whole;
    if (!Png::Decode(data, size, whole, error)) return false;
    Image reduced;
    Reducer r(whole.width, whole.height, FactorFor(whole.width, whole.height, maxSide), reduced);
    for (int y = 0; y < whole.height; ++y) r.Row(y, whole.Pixel(0, y));
    out = std::move(reduced);
    return true;
}

}  // namespace

// On failure the caller's picture is left as it was, since it is replaced only after the last row.
bool PngThumbnail::Decode(const uint8_t* data, size_t size, int maxSide, Image& out, std::string& error) {
    error.clear();
    if (size > Png::kMaxFileBytes) {
        error = "PNG data too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    Source src{data, size, 8, &error};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, Fail, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    // Everything the decoding touches after setjmp lives outside it, so a libpng error (which jumps
    // back here) leaks nothing.
    Image reduced;
    std::vector<uint8_t> row;
    Reducer* reducer = nullptr;
    alignas(Reducer) unsigned char reducerRoom[sizeof(Reducer)];
    bool interlaced = false;
    if (setjmp(png_jmpbuf(png))) {
        if (reducer) reducer->~Reducer();
        png_destroy_read_struct(&png, &info, nullptr);
        error = "damaged PNG: " + (error.empty() ? std::string("unreadable") : error);
        return false;
    }
    png_set_read_fn(png, &src, ReadBytes);
    // Tells libpng the signature is already consumed, matching src, whose position starts at 8.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const long long w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    std::string limit;
    if (TooLarge(w, h, limit)) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = limit;
        return false;
    }
    interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (interlaced) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ReduceWhole(data, size, maxSide, out, error);
    }
    // These four calls bring every colour type to the 8-bit RGBA that Reducer reads: palette and
    // low-depth grey expanded, 16-bit samples cut to 8, grey spread to RGB, and opaque alpha added
    // where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // png_read_row is not told the size of its buffer, so the row length must be confirmed first.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
    row.resize(static_cast<size_t>(w) * 4);
    reducer =
        new (reducerRoom) Reducer(static_cast<int>(w), static_cast<int>(h),
                                  FactorFor(static_cast<int>(w), static_cast<int>(h), maxSide), reduced);
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        reducer->Row(y, row.data());
    }
    reducer->~Reducer();
    reducer = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(reduced);
    return true;
}

bool PngThumbnail::DecodeFile(const std::filesystem::path& file, int maxSide, Image& out,
                              std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, Png::kMaxFileBytes)) return false;
    return Decode(bytes.data(), bytes.size(), maxSide, out, error);
}

std::vector<PngThumbnail::Result> PngThumbnail::DecodeFiles(const std::vector<std::filesystem::path>& files,
                                                            int maxSide, unsigned threads) {
    std::vector<Result> results(files.size());
    if (files.empty()) return results;
    if (threads == 0) threads = std::max(1u, WorkerThreads());
    // The list is not empty here, so at least one thread remains and threads - 1 below cannot
    // wrap.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(files.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread only, so the slots need no lock and results
        // keep the order of files.
        for (size_t i; (i = next.fetch_add(1)) < files.size();) {
            Result& r = results[i];
            if (!DecodeFile(files[i], maxSide, r.image, r.error)) r.image = {};
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();  // this thread takes its share too
    // The workers use this function's locals by reference, so they must end before it returns.
    for (auto& t : pool) t.join();
    return results;
}

}  // namespace vel
