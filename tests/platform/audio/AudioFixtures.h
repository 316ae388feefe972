/*
 * Makes sound files for the audio tests without shipping them: WavBytes builds a complete WAV file
 * in memory, and SoundFolder gives a test a temporary content folder to write it to. Write returns
 * the content name it was given, so the result can be passed straight to an asset store rooted at
 * Root(). The folder lives as long as its SoundFolder object.
 */
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vel::test {

// The bytes of a WAV file: a quiet sine of `frames` sample frames in the given encoding
// (format 1 = integer PCM, 3 = float).
inline std::string WavBytes(int rate, int channels, int bits, int frames, int format = 1) {
    std::string out;
    // WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
    auto u16 = [&](uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // Bytes per sample frame over all channels: 2 channels of 16 bits give 4.
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t data = block * static_cast<uint32_t>(frames);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(static_cast<uint32_t>(format));
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * block);
    u16(block);
    u16(static_cast<uint32_t>(bits));
    out += "data";
    u32(data);
    // Counts single samples, not frames, so in stereo the two channels take alternate points of
    // the sine.
    for (int i = 0; i < frames * channels; ++i) {
        double s = 0.25 * std::sin(i * 0.05);
        if (format == 3) {
            float f = static_cast<float>(s);
            uint32_t raw;
            static_assert(sizeof raw == sizeof f);
            std::memcpy(&raw, &f, sizeof raw);
            u32(raw);
        } else {
            // Scales to the largest value of the width: for 16 bits the peak is about 0.25 * 32767
            // = 8191. The shift is done in 64 bits because 1 << 31 does not fit a 32-bit int.
            auto v = static_cast<int32_t>(s * static_cast<double>((int64_t{1} << (bits - 1)) - 1));
            // 8-bit WAV samples are unsigned, with silence at 128.
            if (bits == 8) v += 128;
            for (int b = 0; b < bits / 8; ++b) out += char((v >> (8 * b)) & 0xFF);
        }
    }
    return out;
}

// A content folder of its own per test, with a sounds/ folder, removed afterwards.
class SoundFolder {
  public:
    SoundFolder() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("velmora-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "sounds");
    }
    ~SoundFolder() {
        std::error_code ec;
        // The error_code form reports a failure instead of throwing out of the destructor.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the folder on its own destruction while the original still uses it.
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes content/<name> and returns the content name.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(root_ / name, std::ios::binary | std::ios::trunc) << bytes;
        return name;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace vel::test
