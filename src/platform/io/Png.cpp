#include "platform/io/Png.h"

#include <libdeflate.h>
#include <png.h>

#include <cstring>

#include "platform/io/FileBytes.h"

namespace vel {

bool Png::Decode(const uint8_t* data, size_t size, Image& out, std::string& error) {
    if (size > kMaxFileBytes) {
        error = "PNG data too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        error = std::string("damaged PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    // The header is read; refuse before the pixel buffer exists.
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide ||
        static_cast<long long>(img.width) * img.height > kMaxPixels) {
        error = "PNG picture too large (" + std::to_string(img.width) + "x" + std::to_string(img.height) +
                ", limit " + std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPixels) +
                " pixels)";
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    Image decoded;
    decoded.width = static_cast<int>(img.width);
    decoded.height = static_cast<int>(img.height);
    decoded.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    if (!png_image_finish_read(&img, nullptr, decoded.rgba.data(), 0, nullptr)) {
        error = std::string("damaged PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    png_image_free(&img);
    out = std::move(decoded);
    return true;
}

bool Png::DecodeFile(const std::filesystem::path& file, Image& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, kMaxFileBytes)) return false;
    if (!Decode(bytes, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

namespace {

// One compressor per thread and level, kept: making one allocates and clears about a megabyte.
libdeflate_compressor* Compressor(int level) {
    struct Kept {
        libdeflate_compressor* c = nullptr;
        int level = -1;
        ~Kept() {
            if (c) libdeflate_free_compressor(c);
        }
    };
    thread_local Kept kept;
    if (!kept.c || kept.level != level) {
        if (kept.c) libdeflate_free_compressor(kept.c);
        kept.c = libdeflate_alloc_compressor(level);
        kept.level = level;
    }
    return kept.c;
}

void PutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Appends a chunk whose data is already in place after room for its length and type: fills those in
// and appends the CRC of type and data.
void CloseChunk(std::vector<uint8_t>& out, size_t start, const char type[4]) {
    const size_t length = out.size() - start - 8;
    PutU32(&out[start], static_cast<uint32_t>(length));
    std::memcpy(&out[start + 4], type, 4);
    const uint32_t crc = libdeflate_crc32(0, &out[start + 4], length + 4);
    out.resize(out.size() + 4);
    PutU32(&out[out.size() - 4], crc);
}

// The rows as PNG stores them before compression: each a filter byte and its pixels (RGB when
// opaque). The Up filter (each byte less the one above it) compresses a screen frame about as well
// as choosing a filter per row, for a fraction of the work; level 0 stores the rows unfiltered.
void FilterRows(const Image& image, bool opaque, bool up, std::vector<uint8_t>& rows) {
    const int w = image.width, channels = opaque ? 3 : 4;
    const size_t rowBytes = static_cast<size_t>(w) * channels;
    rows.resize((rowBytes + 1) * image.height);
    std::vector<uint8_t> packed(opaque ? rowBytes * 2 : 0);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = &rows[(rowBytes + 1) * y];
        const uint8_t* cur = image.Pixel(0, y);
        const uint8_t* prev = y > 0 ? image.Pixel(0, y - 1) : nullptr;
        if (opaque) {
            // Alpha dropped: this row into one half of `packed`, the row above stays in the other.
            uint8_t* here = &packed[rowBytes * (y & 1)];
            for (int x = 0; x < w; ++x) std::memcpy(here + x * 3, cur + x * 4, 3);
            cur = here;
            prev = y > 0 ? &packed[rowBytes * ((y - 1) & 1)] : nullptr;
        }
        out[0] = up ? 2 : 0;
        if (!up || !prev) {
            std::memcpy(out + 1, cur, rowBytes);
        } else {
            for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(cur[i] - prev[i]);
        }
    }
}

}  // namespace

bool Png::Encode(const Image& image, std::vector<uint8_t>& out, std::string& error, int level) {
    if (image.Empty() || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error =
            "cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image";
        return false;
    }
    level = level < 0 ? 0 : (level > 9 ? 9 : level);
    bool opaque = true;
    for (size_t i = 3; opaque && i < image.rgba.size(); i += 4) opaque = image.rgba[i] == 255;
    std::vector<uint8_t> rows;
    FilterRows(image, opaque, level > 0, rows);
    libdeflate_compressor* compressor = Compressor(level);
    if (!compressor) {
        error = "PNG encoding failed: out of memory";
        return false;
    }
    const size_t bound = libdeflate_zlib_compress_bound(compressor, rows.size());

    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.clear();
    out.reserve(8 + 25 + 12 + bound + 12);
    out.insert(out.end(), kSignature, kSignature + 8);
    // IHDR: size, 8 bits a channel, RGB (2) or RGBA (6), deflate, adaptive filtering, no interlace.
    size_t start = out.size();
    out.resize(start + 8 + 13);
    PutU32(&out[start + 8], static_cast<uint32_t>(image.width));
    PutU32(&out[start + 12], static_cast<uint32_t>(image.height));
    const uint8_t header[5] = {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0};
    std::memcpy(&out[start + 16], header, 5);
    CloseChunk(out, start, "IHDR");
    // IDAT: the whole zlib stream in one chunk.
    start = out.size();
    out.resize(start + 8 + bound);
    const size_t packed =
        libdeflate_zlib_compress(compressor, rows.data(), rows.size(), &out[start + 8], bound);
    if (packed == 0) {
        error = "PNG encoding failed: the compressed rows did not fit";
        out.clear();
        return false;
    }
    out.resize(start + 8 + packed);
    CloseChunk(out, start, "IDAT");
    start = out.size();
    out.resize(start + 8);
    CloseChunk(out, start, "IEND");
    return true;
}

bool Png::EncodeFile(const Image& image, const std::filesystem::path& file, std::string& error, int level) {
    std::vector<uint8_t> bytes;
    if (!Encode(image, bytes, error, level)) return false;
    return FileBytes::WriteAtomic(file, bytes.data(), bytes.size(), error);
}

}  // namespace vel
