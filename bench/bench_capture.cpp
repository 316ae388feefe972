// Screenshots and the gallery: every frame of the capture routine on the result stage, one full-size
// decode of a screenshot, the reduced decoding of 30 screenshots over the worker threads, the frame
// that opens a gallery of 30 in the menu, and the memory a gallery of 100 adds.
//
//   BM_CaptureRoutine    the frames from the capture button to the preview: median and longest, and
//                        the frame that asks for the capture (its PNG is encoded in the background)
//   BM_DecodeOne         Png::Decode of one 1080 x 1920 screenshot at full size
//   BM_Thumbnails30      PngThumbnail::DecodeFiles of 30 screenshots over one thread a core; `goal_ms`
//                        is 1.2 x one decode x 30 / cores
//   BM_OpenGallery30     the menu's frame that builds a gallery of 30 (listing, decoding, pictures,
//                        thumbnails)
//   BM_GalleryMemory100  resident memory the gallery of 100 adds: at its peak while building, once
//                        built, and with the preview open

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "BenchTime.h"
#include "game/capture/GalleryMangr.h"
#include "game/dressup/MainGameScript.h"
#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/io/Png.h"
#include "platform/io/PngThumbnail.h"
#include "platform/render/Draw.h"
#include "platform/render/Renderer.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

fs::path Dir(const std::string& name) {
    return bench::ScratchDir("capture", name);
}

// The game on `scene`, with its store in `data` and a named player.
struct Game : bench::GameRun {
    Game(const fs::path& data, const std::string& scene) : GameRun(Options(data, scene), "Mia") {}
    static RuntimeOptions Options(const fs::path& data, const std::string& scene) {
        RuntimeOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.dataDir = data;
        o.firstScene = scene;
        o.seed = 1;
        return o;
    }
};

// One screenshot of the dress-up scene as the capture writes it, made once.
const fs::path& Screenshot() {
    static fs::path file;
    if (file.empty()) {
        Game g(Dir("shot"), "MainGame");
        g.Frames(120);
        file = fs::temp_directory_path() / ("velmora-bench-capture-" + std::to_string(::getpid()) + ".png");
        std::string error;
        if (g.front) g.front->renderer().SaveFrame(file, error);
    }
    return file;
}

// A data folder holding n copies of the screenshot, named as the game names them.
fs::path Folder(const std::string& name, int n) {
    const fs::path dir = Dir(name);
    for (int i = 0; i < n; ++i)
        fs::copy_file(Screenshot(), dir / ("Dressup Game Screenshot " + std::to_string(i) + ".png"));
    return dir;
}

double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CaptureRoutine(benchmark::State& state) {
    Game g(Dir("routine"), "MainGame");
    if (!g.Ok(state)) return;
    auto* game = g.Find<game::MainGameScript>("GameManager");
    g.Frames(120);
    std::vector<double> frames;
    double askFrame = 0, previewFrame = 0;
    for (auto _ : state) {
        game->CaptureScreenshot();
        for (int i = 0; i < 3 * 60 + 4; ++i) {
            const auto t0 = Clock::now();
            g.runtime->Step();
            const double ms = Ms(Clock::now() - t0);
            if (i == 0) askFrame = std::max(askFrame, ms);
            if (i == 3 * 60 + 1) previewFrame = std::max(previewFrame, ms);
            frames.push_back(ms);
        }
        BackgroundWrites::Wait();
    }
    std::vector<double> rest = frames;
    state.counters["median_ms"] = MedianOf(rest);
    // The preview's own work (reading and decoding the file, making its picture), without the frame.
    const auto t0 = Clock::now();
    game->ShowCapturedImage();
    state.counters["preview_load_ms"] = Ms(Clock::now() - t0);
    state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["capture_frame_ms"] = askFrame;
    state.counters["preview_frame_ms"] = previewFrame;
}
BENCHMARK(BM_CaptureRoutine)->Unit(benchmark::kMillisecond)->Iterations(3);

double DecodeOnceMs() {
    std::vector<uint8_t> bytes;
    std::ifstream in(Screenshot(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        Image img;
        std::string error;
        const auto t0 = Clock::now();
        Png::Decode(bytes, img, error);
        runs.push_back(Ms(Clock::now() - t0));
    }
    return MedianOf(runs);
}

void BM_DecodeOne(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    std::ifstream in(Screenshot(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    for (auto _ : state) {
        Image img;
        std::string error;
        if (!Png::Decode(bytes, img, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(img.rgba.data());
    }
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_DecodeOne)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_Thumbnails30(benchmark::State& state) {
    const fs::path dir = Folder("thumbs", 30);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    for (auto _ : state) {
        auto results = PngThumbnail::DecodeFiles(files, 400);
        benchmark::DoNotOptimize(results.data());
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    state.counters["cores"] = cores;
    state.counters["goal_ms"] = 1.2 * DecodeOnceMs() * 30 / cores;
    fs::remove_all(dir);
}
BENCHMARK(BM_Thumbnails30)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

// The same on one thread: what each reduced decode costs, against a full decode.
void BM_Thumbnails30OneThread(benchmark::State& state) {
    const fs::path dir = Folder("thumbs1", 30);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    for (auto _ : state) {
        auto results = PngThumbnail::DecodeFiles(files, 400, 1);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["one_decode_ms"] = DecodeOnceMs();
    fs::remove_all(dir);
}
BENCHMARK(BM_Thumbnails30OneThread)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

// Opens the menu's gallery over `dir` and returns the longest frame until it is built.
double OpenGallery(Game& g) {
    SceneObject* panel = g.runtime->engine().Find("Canvas/GalleryPanel");
    panel->SetActive(true);
    double longest = 0;
    for (int i = 0; i < 6; ++i) {
        const auto t0 = Clock::now();
        g.runtime->Step();
        longest = std::max(longest, Ms(Clock::now() - t0));
    }
    return longest;
}

void BM_OpenGallery30(benchmark::State& state) {
    const fs::path dir = Folder("open", 30);
    for (auto _ : state) {
        state.PauseTiming();
        Game g(dir, "MainMenu");
        if (!g.Ok(state)) return;
        g.Frames(10);
        state.ResumeTiming();
        state.SetIterationTime(OpenGallery(g) / 1000.0);
        state.PauseTiming();
        auto* gallery = g.Find<game::GalleryMangr>("Canvas/GalleryPanel");
        if (!gallery || gallery->pictures.size() != 30) state.SkipWithError("the gallery did not list 30");
        g.front.reset();
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 1.2 * DecodeOnceMs() * 30 / std::max(1u, std::thread::hardware_concurrency());
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenGallery30)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

long ResidentKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return 0;
}

void BM_GalleryMemory100(benchmark::State& state) {
    const fs::path dir = Folder("memory", 100);
    for (auto _ : state) {
        Game g(dir, "MainMenu");
        if (!g.Ok(state)) return;
        g.Frames(10);
        const long before = ResidentKb("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        OpenGallery(g);
        const long peak = ResidentKb("VmHWM:"), built = ResidentKb("VmRSS:");
        auto* gallery = g.Find<game::GalleryMangr>("Canvas/GalleryPanel");
        gallery->ButtonListener(0);
        g.Frames(2);
        const long preview = ResidentKb("VmRSS:");
        state.counters["listed"] = static_cast<double>(gallery->pictures.size());
        double held = 0;
        for (const auto& p : gallery->pictures) held += p ? p->rect.w * p->rect.h * 4 : 0;
        state.counters["list_pictures_mb"] = held / (1 << 20);
        state.counters["peak_added_mb"] = (peak - before) / 1024.0;
        state.counters["built_added_mb"] = (built - before) / 1024.0;
        state.counters["preview_added_mb"] = (preview - before) / 1024.0;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_GalleryMemory100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
