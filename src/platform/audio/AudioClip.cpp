/*
 * Turns a .wav or .ogg file into a clip whose length and format come from its headers. Load checks
 * the extension, reads the file under a size cap and inspects the headers, stopping at the first
 * failure with an error that starts with the asset's name. Only then are the bytes offered to the
 * current audio system for decoding, and a refusal there is logged without failing the load.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundFormat.h"
#include "platform/core/Log.h"

namespace vel {
namespace {

std::string LowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Leaves the asset's name out of its errors, as Load puts it in front. An empty file succeeds here
// with no bytes, so the caller must check for that.
bool ReadCapped(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "no such file";
        return false;
    }
    // Checked before the buffer is sized, so an oversized file never costs its own size in memory.
    if (size > kMaxSoundFileBytes) {
        error = "too big for a sound (" + std::to_string(size) + " bytes; at most " +
                std::to_string(kMaxSoundFileBytes) + ")";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank since its size was taken gives a short read, which fails here too.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Asset> AudioClip::Load(const std::filesystem::path& file, const std::string& name,
                                       std::string& error) {
    std::string ext = LowerExtension(file);
    if (ext != ".wav" && ext != ".ogg") {
        error = name + ": not a sound file (expected .wav or .ogg)";
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadCapped(file, bytes, why)) {
        error = name + ": " + why;
        return nullptr;
    }
    if (bytes.empty()) {
        error = name + ": empty file";
        return nullptr;
    }
    SoundInfo info;
    if (!(ext == ".wav" ? InspectWav(bytes, info, why) : InspectOgg(bytes, info, why))) {
        error = name + ": " + why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->duration = info.duration;
    clip->sampleRate = info.sampleRate;
    clip->channels = info.channels;
    // The headers are sound, so the clip keeps its length and timing even if the device's decoder
    // disagrees; it then plays as silence.
    if (AudioSystem* audio = AudioSystem::Current(); audio && !audio->Decode(bytes, *clip, why))
        Log::Error(name + ": the sound device cannot decode it (" + why + "); it plays as silence");
    return clip;
}

}  // namespace vel
