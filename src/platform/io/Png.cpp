#include "platform/io/Png.h"

#include <png.h>

#include <csetjmp>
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
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        error = "PNG picture too large (" + std::to_string(img.width) + "x" + std::to_string(img.height) +
                ", limit " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) + ")";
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

struct WriteState {
    std::vector<uint8_t>* out;
    std::string message;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void NoFlush(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    state->message = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Kept out of Encode so that no object with a destructor lives in the frame that setjmp returns to.
bool WritePng(const Image& image, int level, bool opaque, WriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, WriteBytes, NoFlush);
    png_set_compression_level(png, level);
    // At level 1 the Up filter alone encodes a screen frame more than twice as fast as trying every
    // filter per row, in files of the same size (bench/bench_png.cpp); uncompressed output needs no
    // filtering at all.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, level == 0 ? PNG_FILTER_NONE : PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Opaque pictures (every screen capture) are stored without their alpha bytes.
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(image.rgba.data() + stride * y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Png::Encode(const Image& image, std::vector<uint8_t>& out, std::string& error, int level) {
    if (image.Empty() || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error =
            "cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image";
        return false;
    }
    out.clear();
    out.reserve(static_cast<size_t>(image.width) * image.height + 1024);
    bool opaque = true;
    for (size_t i = 3; opaque && i < image.rgba.size(); i += 4) opaque = image.rgba[i] == 255;
    WriteState state{&out, {}};
    if (!WritePng(image, level < 0 ? 0 : (level > 9 ? 9 : level), opaque, state)) {
        error =
            "PNG encoding failed: " + (state.message.empty() ? std::string("out of memory") : state.message);
        out.clear();
        return false;
    }
    return true;
}

bool Png::EncodeFile(const Image& image, const std::filesystem::path& file, std::string& error, int level) {
    std::vector<uint8_t> bytes;
    if (!Encode(image, bytes, error, level)) return false;
    return FileBytes::WriteAtomic(file, bytes.data(), bytes.size(), error);
}

}  // namespace vel
