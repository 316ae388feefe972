// Encoding and decoding a 1080 × 1920 frame: libpng (our Png class, at several zlib levels) side by
// side with SDL_image.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/io/Png.h"
#include "platform/io/SdlImagePng.h"

namespace {

using namespace vel;

// Something like a dress-up frame: smooth gradients, flat areas, hard-edged shapes and some noise.
const Image& Frame() {
    // Built once, on the first call, and shared from then on, so both libraries work on identical
    // pixels.
    static const Image img = [] {
        Image f;
        f.width = 1080;
        f.height = 1920;
        // 1080 * 1920 * 4 = 8,294,400 bytes, or 8100 KiB raw: the size to hold the KiB counters
        // against.
        f.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
        // A fixed seed gives the same picture, and so comparable encoded sizes, on every run.
        uint32_t noise = 12345;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                uint8_t* p = f.Pixel(x, y);
                noise = noise * 1664525u + 1013904223u;
                const float dx = (x - 540) / 300.0f, dy = (y - 800) / 700.0f;
                // An ellipse about (540, 800), 300 wide and 700 high from the centre. It ends
                // above y = 1500, so it never meets the panels below.
                const bool figure = dx * dx + dy * dy < 1;
                // Columns of 180 pixels, every other one filled: x = 0 to 179, 360 to 539 and 720
                // to 899.
                const bool panel = y > 1500 && (x / 180) % 2 == 0;
                p[0] = static_cast<uint8_t>(figure ? 240 : 120 + y / 16);
                // Three high bits of the noise move green between 190 and 197 inside the figure;
                // outside it the ramp peaks at 80 + 1079 / 12 = 169.
                p[1] = static_cast<uint8_t>(figure ? 190 + ((noise >> 24) & 7) : 80 + x / 12);
                p[2] = static_cast<uint8_t>(panel ? 255 : 200);
                p[3] = 255;
            }
        }
        return f;
    }();
    return img;
}

void BM_EncodeLibpng(benchmark::State& state) {
    std::vector<uint8_t> out;
    std::string error;
    for (auto _ : state) {
        Png::Encode(Frame(), out, error, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["KiB"] = static_cast<double>(out.size()) / 1024;
}
// The argument is the zlib level; 0 stores the data uncompressed.
BENCHMARK(BM_EncodeLibpng)->Arg(0)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_EncodeSdlImage(benchmark::State& state) {
    std::vector<uint8_t> out;
    std::string error;
    for (auto _ : state) {
        SdlImagePng::Encode(Frame(), out, error);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["KiB"] = static_cast<double>(out.size()) / 1024;
}
BENCHMARK(BM_EncodeSdlImage)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> Encoded(int level) {
    std::vector<uint8_t> out;
    std::string error;
    Png::Encode(Frame(), out, error, level);
    return out;
}

void BM_DecodeLibpng(benchmark::State& state) {
    // Encoded before the loop, so only decoding is timed.
    const std::vector<uint8_t> bytes = Encoded(static_cast<int>(state.range(0)));
    Image img;
    std::string error;
    for (auto _ : state) {
        Png::Decode(bytes, img, error);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_DecodeLibpng)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// SDL_image's decode, and the conversion to RGBA the game's images need.
void BM_DecodeSdlImage(benchmark::State& state) {
    // The input comes from Png::Encode here too, so both decoders read the same bytes at a given
    // level.
    const std::vector<uint8_t> bytes = Encoded(static_cast<int>(state.range(0)));
    Image img;
    std::string error;
    for (auto _ : state) {
        SdlImagePng::Decode(bytes, img, error);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_DecodeSdlImage)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
