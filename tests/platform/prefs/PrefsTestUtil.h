#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace vel::test {

// A whole, well-formed store file past the size a start reads, as an older game left it after many
// runs of a feed naming ever-new apps: the player's name, 12345 coins, and one counter per app.
inline std::string OversizedStore(std::size_t atLeast) {
    std::string body = "velmora-prefs 1\ns PlayerName Mia\ni TotalCash 12345\n";
    std::size_t records = 2;
    for (; body.size() <= atLeast; ++records) body += "i com.feed.app" + std::to_string(records) + " 1\n";
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : body) h = (h ^ c) * 0x100000001b3ull;
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    return body + "end " + std::to_string(records) + " " + sum + "\n";
}

// A fresh, empty folder per test, removed afterwards. The name holds the process id, since the test
// runner starts several test processes at once.
class TempDir {
  public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("velmora-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every regular file in the folder with its content.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            if (e.is_regular_file()) out[e.path().filename().string()] = Read(e.path().filename().string());
        }
        return out;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace vel::test
