#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vel {

// What a sound file's headers say about it, read without decoding the samples and without an audio
// device, so that the content check and headless runs can validate sounds and know their lengths.
struct SoundInfo {
    int sampleRate = 0;
    int channels = 0;
    double duration = 0;  // seconds
};

// Files bigger than this are refused before they are read: our effects are a few kilobytes and a music
// loop well under a megabyte.
constexpr size_t kMaxSoundFileBytes = 32u << 20;
// Longer sounds are taken for a damaged header.
constexpr double kMaxSoundSeconds = 600;

// A RIFF/WAVE file of integer PCM (8, 16, 24 or 32 bits) or 32-bit float samples. False with a
// reason ("truncated data chunk: ...") when the file is not one we can play.
bool InspectWav(std::span<const uint8_t> bytes, SoundInfo& info, std::string& error);

// An Ogg Vorbis file: every page's framing and checksum, the Vorbis identification header, and the
// length from the last page's granule position.
bool InspectOgg(std::span<const uint8_t> bytes, SoundInfo& info, std::string& error);

}  // namespace vel
