// libFuzzer target: the preference store's reader. Each input is the store file; a store that loads
// must save and load again to the same values.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {
const std::filesystem::path& Folder() {
    static const ScratchDir dir("velmora-fuzz-store");
    return dir.path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vel::Log::SetEcho(false);
    vel::Log::Clear();
    const auto& dir = Folder();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
    std::ofstream(dir / "prefs.store", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    vel::Prefs prefs(dir);
    const vel::PrefsSource source = prefs.Load();
    if (source == vel::PrefsSource::Unreadable) __builtin_trap();  // a regular file always reads
    if (source != vel::PrefsSource::Store) return 0;
    const auto before = prefs.Entries();
    prefs.SetInt("FuzzKey", 1);
    prefs.SetInt("FuzzKey", 0);
    if (!prefs.Flush()) __builtin_trap();
    vel::Prefs again(dir);
    if (again.Load() != vel::PrefsSource::Store) __builtin_trap();
    auto after = again.Entries();
    std::erase_if(after, [](const auto& kv) { return kv.first == "FuzzKey"; });
    auto expected = before;
    std::erase_if(expected, [](const auto& kv) { return kv.first == "FuzzKey"; });
    if (after != expected) __builtin_trap();
    return 0;
}
