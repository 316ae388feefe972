/*
 * Checks WAV and Ogg Vorbis data held in memory and works out sample rate, channel count and
 * length from the headers, without decoding samples. Each inspector walks its container from the
 * front, makes sure a chunk or page fits in the remaining bytes before reading its contents, and
 * stops at the first problem with a reason in `error`. Multi-byte fields go through small
 * little-endian readers that do no bounds checks of their own, so the size test has to come first.
 * On failure `info` may already be partly filled; it is meaningful only after a true result.
 */
#include "platform/audio/SoundFormat.h"

#include <array>
#include <cstring>

namespace vel {
namespace {

// Builds the value byte by byte, so host byte order and alignment do not matter: 0x44 0xAC gives
// 0xAC44, which is 44100.
uint32_t U16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift; a plain int shifted by 24 would run into the sign bit for
// bytes from 0x80 up.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) {
    return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}
// Compares exactly four bytes, which is why the format tag is written "fmt " with its trailing
// space.
bool Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr uint32_t kWavePcm = 1, kWaveFloat = 3, kWaveExtensible = 0xFFFE;

bool CheckWavFormat(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, uint32_t blockAlign,
                    std::string& error) {
    bool pcm = tag == kWavePcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = tag == kWaveFloat && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported WAV encoding (format " + std::to_string(tag) + ", " + std::to_string(bits) +
                " bits); expected PCM or float samples";
        return false;
    }
    if (channels < 1 || channels > 8) {
        error = "unsupported WAV channel count " + std::to_string(channels);
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "unsupported WAV sample rate " + std::to_string(rate);
        return false;
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. Passing this test also proves blockAlign is not
    // zero, since channels is at least 1 and bits at least 8, and InspectWav divides by it.
    if (blockAlign != channels * bits / 8) {
        error = "inconsistent WAV format chunk (block size " + std::to_string(blockAlign) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool InspectWav(std::span<const uint8_t> bytes, SoundInfo& info, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12) {
        error = "too short for a WAV header (" + std::to_string(size) + " bytes)";
        return false;
    }
    if (!Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    const uint8_t* fmt = nullptr;
    uint64_t dataSize = 0;
    bool haveData = false;
    size_t pos = 12;
    // Needs a whole 8-byte chunk header to go on, which also keeps `available` below from
    // wrapping. The walk ends at the first data chunk, so whatever follows it is not examined.
    while (pos + 8 <= size && !haveData) {
        const uint8_t* chunk = b + pos;
        uint64_t chunkSize = U32(chunk + 4);
        uint64_t available = size - pos - 8;
        if (Tag(chunk, "fmt ")) {
            // The fields read after the loop reach up to byte 15 of this chunk, hence the minimum
            // of 16.
            if (chunkSize < 16 || chunkSize > available) {
                error = "truncated WAV format chunk";
                return false;
            }
            fmt = chunk + 8;
        } else if (Tag(chunk, "data")) {
            if (!fmt) {
                error = "WAV data chunk comes before the format chunk";
                return false;
            }
            if (chunkSize > available) {
                error = "truncated WAV data: the header announces " + std::to_string(chunkSize) +
                        " bytes of samples but only " + std::to_string(available) + " follow";
                return false;
            }
            dataSize = chunkSize;
            haveData = true;
        } else if (chunkSize > available) {
            error = "truncated WAV chunk at byte " + std::to_string(pos);
            return false;
        }
        // RIFF chunks are padded to an even length: a 5-byte chunk advances by 8 + 5 + 1 = 14. The
        // size was checked against `available`, so pos can pass the end by at most the one padding
        // byte, and then the loop stops.
        pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    if (!fmt) {
        error = "WAV file has no format chunk";
        return false;
    }
    if (!haveData) {
        error = "WAV file has no data chunk";
        return false;
    }
    uint32_t tag = U16(fmt), channels = U16(fmt + 2), rate = U32(fmt + 4), blockAlign = U16(fmt + 12),
             bits = U16(fmt + 14);
    if (tag == kWaveExtensible) {
        // The chunk's own size field sits just before its contents, at fmt - 4. The extensible
        // layout takes 40 bytes, which covers the read at offset 24.
        if (U32(fmt - 4) < 40) {
            error = "truncated WAV extensible format chunk";
            return false;
        }
        tag = U16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    if (!CheckWavFormat(tag, channels, rate, bits, blockAlign, error)) return false;
    // Counts whole frames only: 10 bytes with a block size of 4 make 2 frames, and 3 bytes make
    // none and are refused.
    uint64_t frames = dataSize / blockAlign;
    if (frames == 0) {
        error = "WAV file has no samples";
        return false;
    }
    info.sampleRate = static_cast<int>(rate);
    info.channels = static_cast<int>(channels);
    info.duration = static_cast<double>(frames) / rate;
    if (info.duration > kMaxSoundSeconds) {
        error = "WAV file is longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s";
        return false;
    }
    return true;
}

namespace {

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting from zero.
const std::array<uint32_t, 256>& OggCrcTable() {
    // Built once, on first use. Each entry is the effect of pushing one byte value through the
    // polynomial bit by bit, so OggPageCrc can take a byte per step.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// Covers the whole page: header, segment table and body. The caller must already know that
// `length` bytes are there.
uint32_t OggPageCrc(const uint8_t* page, size_t length) {
    const auto& table = OggCrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

constexpr size_t kOggHeader = 27;
constexpr uint8_t kOggFirstPage = 0x02;
// An all-ones position marks a page on which no packet ends, so it says nothing about the length.
constexpr uint64_t kNoGranule = ~uint64_t{0};

}  // namespace

bool InspectOgg(std::span<const uint8_t> bytes, SoundInfo& info, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 4 || !Tag(b, "OggS")) {
        error = "not an Ogg file (no \"OggS\" page at the start)";
        return false;
    }
    size_t pos = 0;
    uint32_t serial = 0;
    uint64_t lastGranule = 0;
    int pages = 0;
    while (pos < size) {
        const uint8_t* page = b + pos;
        std::string at = " at byte " + std::to_string(pos);
        if (size - pos < kOggHeader) {
            error = "truncated Ogg page header" + at;
            return false;
        }
        if (!Tag(page, "OggS") || page[4] != 0) {
            error = "damaged Ogg stream: no page" + at;
            return false;
        }
        size_t segments = page[26];
        if (size - pos < kOggHeader + segments) {
            error = "truncated Ogg page header" + at;
            return false;
        }
        size_t body = 0;
        // The body size is the sum of the segment table: entries 255 and 10 give 265 bytes. With
        // at most 255 entries of at most 255 each it stays under 64 KiB, so the sum cannot
        // overflow.
        for (size_t i = 0; i < segments; ++i) body += page[kOggHeader + i];
        size_t length = kOggHeader + segments + body;
        if (size - pos < length) {
            error = "truncated Ogg page" + at;
            return false;
        }
        if (OggPageCrc(page, length) != U32(page + 22)) {
            error = "damaged Ogg page" + at + " (checksum mismatch)";
            return false;
        }
        const uint8_t* payload = page + kOggHeader + segments;
        if (pages == 0) {
            if (!(page[5] & kOggFirstPage)) {
                error = "damaged Ogg stream: the first page does not begin a stream";
                return false;
            }
            // A Vorbis identification packet is 30 bytes long, starting with type 1 and the word
            // "vorbis". The length test comes first because the fields below are read from inside
            // it.
            if (body < 30 || payload[0] != 1 || std::memcmp(payload + 1, "vorbis", 6) != 0) {
                error = "Ogg stream is not Vorbis audio";
                return false;
            }
            serial = U32(page + 14);
            info.channels = payload[11];
            info.sampleRate = static_cast<int>(U32(payload + 12));
            // A rate too large for int turns negative in the cast above and is caught by the lower
            // limit.
            if (U32(payload + 7) != 0 || info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 ||
                info.sampleRate > 384000) {
                error = "unsupported Vorbis header (" + std::to_string(info.channels) + " channels, " +
                        std::to_string(info.sampleRate) + " Hz)";
                return false;
            }
        } else if (U32(page + 14) == serial && U64(page + 6) != kNoGranule) {
            // For Vorbis this is the running count of samples per channel, so the last one kept is
            // the total: 441000 at 44100 Hz lasts 10 s. Pages with another serial are still
            // checked for damage but do not affect the length.
            lastGranule = U64(page + 6);
        }
        ++pages;
        pos += length;
    }
    if (lastGranule == 0) {
        error = "Ogg Vorbis file has no audio samples";
        return false;
    }
    info.duration = static_cast<double>(lastGranule) / info.sampleRate;
    if (info.duration > kMaxSoundSeconds) {
        error = "Ogg file is longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s";
        return false;
    }
    return true;
}

}  // namespace vel
