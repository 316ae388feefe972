// Preference store costs: saving a 1,000-key store (what the engine does at the end of a frame in which
// something changed), loading it, and the lookups the game makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

using vel::Prefs;

constexpr int kKeys = 1000;

class ScratchDir {
  public:
    ScratchDir() {
        path_ =
            std::filesystem::temp_directory_path() / ("velmora-bench-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Key names like the game's item unlock keys, half integers and half short strings.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("MainGameItem" + std::to_string(i) + "Locked");
    return keys;
}

void Fill(Prefs& p, const std::vector<std::string>& keys) {
    for (int i = 0; i < kKeys; ++i) {
        if (i % 2) {
            p.SetInt(keys[i], i);
        } else {
            p.SetString(keys[i], "value " + std::to_string(i));
        }
    }
}

void BM_Flush1000Keys(benchmark::State& state) {
    ScratchDir dir;
    Prefs p(dir.Path());
    p.Load();
    const auto keys = Keys();
    Fill(p, keys);
    p.Flush();
    std::int32_t frame = 0;
    for (auto _ : state) {
        p.SetInt("Counter", ++frame);
        if (!p.Flush()) state.SkipWithError("Flush failed");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(p.StorePath())));
}
BENCHMARK(BM_Flush1000Keys)->Unit(benchmark::kMicrosecond);

void BM_Load1000Keys(benchmark::State& state) {
    ScratchDir dir;
    {
        Prefs p(dir.Path());
        p.Load();
        Fill(p, Keys());
        p.Flush();
        p.SetInt("Counter", 1);
        p.Flush();  // a backup too, which Load also checks
    }
    Prefs p(dir.Path());
    for (auto _ : state) benchmark::DoNotOptimize(p.Load());
}
BENCHMARK(BM_Load1000Keys)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    ScratchDir dir;
    Prefs p(dir.Path());
    p.Load();
    const auto keys = Keys();
    Fill(p, keys);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    ScratchDir dir;
    Prefs p(dir.Path());
    p.Load();
    const auto keys = Keys();
    Fill(p, keys);
    std::size_t i = 0;
    std::int32_t v = 0;
    for (auto _ : state) {
        p.SetInt(keys[i], ++v);  // a new value every time, so each call is a real write
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_SetInt);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    ScratchDir dir;
    Prefs p(dir.Path());
    p.Load();
    p.SetInt("TotalCash", 500);
    vel::Engine engine;
    engine.AddService(&p);
    for (auto _ : state) benchmark::DoNotOptimize(vel::PlayerPrefs::GetInt("TotalCash"));
    engine.RemoveService(&p);
}
BENCHMARK(BM_PlayerPrefsGetInt);

}  // namespace

BENCHMARK_MAIN();
