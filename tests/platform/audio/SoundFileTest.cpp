/*
 * Drives sound loading end to end: WAV and Ogg files are written to a scratch folder, read back
 * through an AssetStore, and either give a clip with the right length, rate and channel count or
 * no clip and an error text. A pass over the game's real sound folder applies the same loading to
 * shipped content. The last test carries each failed load on into an AudioSource, so that a bad
 * file is followed from disk to the log line and the silence it should end in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AudioFixtures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"

namespace vel::test {
namespace {

// A file that cannot be opened gives an empty string, not a failure, so a caller that needs the
// bytes has to check the size itself.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seed is fixed, so each run gets the same bytes. Unsigned arithmetic wraps at 32 bits and the
// top 8 bits of x are kept; the first byte comes out as 0xD3, which starts neither "RIFF" nor
// "OggS".
std::string RandomBytes(size_t n) {
    std::string out;
    uint32_t x = 12345;
    for (size_t i = 0; i < n; ++i) out += char((x = x * 1103515245u + 12345u) >> 24);
    return out;
}

class SoundFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        AudioSystem::RegisterLoader();
    }
    std::shared_ptr<AudioClip> Load(const std::string& name, std::string& error) {
        return store.Get<AudioClip>(name, error);
    }
    SoundFolder folder;
    // Must stay below folder: members are built in declaration order and the store takes its root
    // from the folder.
    AssetStore store{folder.Root()};
};

struct GoodWav {
    const char* label;
    int rate, channels, bits, frames, format;
    // Equals frames / rate, whatever the sample size or channel count: 11025 / 22050 = 0.5 and
    // 2205 / 22050 = 0.1.
    double seconds;
};

TEST_F(SoundFileTest, WavEncodingsGiveTheirLength) {
    const GoodWav cases[] = {
        {"8-bit mono", 22050, 1, 8, 11025, 1, 0.5},
        {"16-bit stereo", 44100, 2, 16, 44100, 1, 1.0},
        {"24-bit mono", 48000, 1, 24, 12000, 1, 0.25},
        {"float mono", 22050, 1, 32, 2205, 3, 0.1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The running number gives each case its own file, so no case can be answered with the
        // clip the store cached for another.
        std::string name = folder.Write("sounds/good" + std::to_string(n++) + ".wav",
                                        WavBytes(c.rate, c.channels, c.bits, c.frames, c.format));
        std::string error;
        auto clip = Load(name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(clip->name, name);
        EXPECT_DOUBLE_EQ(clip->duration, c.seconds);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_FALSE(clip->samples);  // nothing is decoded without a device
    }
}

TEST_F(SoundFileTest, OggVorbisLengthComesFromItsLastPage) {
    std::string error;
    // The upper-case extension is deliberate input: the loader has to recognise .OGG as well as
    // .ogg.
    auto clip = Load(folder.Write("sounds/tone.OGG", Fixture("tone_half_second.ogg")), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->duration, 0.5);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 1);
}

// The game's own sounds (made by tools/make_sounds.py) pass the same check the content check runs.
TEST_F(SoundFileTest, TheGamesSoundsLoad) {
    AssetStore content(VELMORA_CONTENT_DIR);
    int count = 0;
    // Each entry directly inside the folder is loaded as a sound, so a stray file of another kind
    // there fails the test.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VELMORA_CONTENT_DIR) + "/sounds")) {
        std::string name = "sounds/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        std::string error;
        auto clip = content.Get<AudioClip>(name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->duration, 0.02);
        EXPECT_LT(clip->duration, 15.0);
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 6);
}

struct Broken {
    const char* file;  // nullptr bytes: the file is not written
    std::string bytes;
    // Only a fragment of the full message, so a case can leave out parts that vary, such as the
    // byte offset in cut.ogg.
    const char* error;
    bool write = true;
};

// Every broken sound is refused with its name and what is wrong, and a source given it stays silent:
// the frame goes on, nothing is played, and the log says so once.
TEST_F(SoundFileTest, BrokenSoundsAreReportedAndPlayAsSilence) {
    // 2205 mono frames of 2 bytes are 4410 bytes of samples; dropping the last 100 leaves the 4310
    // that the cut.wav message quotes.
    const std::string wav = WavBytes(22050, 1, 16, 2205);
    const std::string ogg = Fixture("tone_half_second.ogg");
    // Has to come before the flip below, which indexes the middle of the string and needs a
    // fixture that was really read.
    ASSERT_GT(ogg.size(), 1000u);
    std::string flipped = ogg;
    // Changes a single bit and keeps the length, so only the page checksum can give the damage
    // away.
    flipped[ogg.size() / 2] = static_cast<char>(flipped[ogg.size() / 2] ^ 0x40);
    // The extension picks the parser and the content is judged afterwards: the same good WAV bytes
    // are refused under .mp3 and under .ogg.
    const Broken cases[] = {
        {"sounds/missing.wav", "", "sounds/missing.wav: no such file", false},
        {"sounds/empty.wav", "", "sounds/empty.wav: empty file"},
        {"sounds/header.wav", wav.substr(0, 20), "sounds/header.wav: truncated WAV format chunk"},
        {"sounds/short.wav", wav.substr(0, 10), "sounds/short.wav: too short for a WAV header (10 bytes)"},
        {"sounds/cut.wav", wav.substr(0, wav.size() - 100),
         "sounds/cut.wav: truncated WAV data: the header announces 4410 bytes of samples but only 4310 "
         "follow"},
        {"sounds/noise.wav", RandomBytes(64), "sounds/noise.wav: not a WAV file (no RIFF/WAVE header)"},
        {"sounds/adpcm.wav", WavBytes(22050, 1, 4, 100, 2), "sounds/adpcm.wav: unsupported WAV encoding"},
        {"sounds/silent.wav", WavBytes(22050, 1, 16, 0), "sounds/silent.wav: WAV file has no samples"},
        {"sounds/click.mp3", wav, "sounds/click.mp3: not a sound file (expected .wav or .ogg)"},
        {"sounds/noise.ogg", RandomBytes(64), "sounds/noise.ogg: not an Ogg file"},
        {"sounds/wav.ogg", wav, "sounds/wav.ogg: not an Ogg file"},
        {"sounds/cut.ogg", ogg.substr(0, ogg.size() / 2), "sounds/cut.ogg: truncated Ogg page at byte"},
        {"sounds/flipped.ogg", flipped, "(checksum mismatch)"},
    };
    Engine engine;
    auto audio = AudioSystem::Install(engine, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.write) folder.Write(c.file, c.bytes);
        std::string error;
        auto clip = Load(c.file, error);
        EXPECT_FALSE(clip);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;

        // Drops whatever the load logged, so the count below covers playback alone.
        Log::Clear();
        auto* source = engine.CreateObject("Speaker", nullptr)->AddComponent<AudioSource>();
        source->clip = clip;
        source->Play();
        source->Play();
        source->PlayOneShot(clip);
        engine.Step(1.0 / 60);
        EXPECT_FALSE(source->isPlaying());
        // Three attempts to play give one entry. The next case makes a new source, also called
        // Speaker, and expects the line again, so the once holds per source and not per name.
        EXPECT_EQ(Log::Entries().size(), 1u);
        EXPECT_TRUE(Log::Contains("audio: Speaker has no sound clip to play; it stays silent"));
        engine.DestroyImmediate(source->object());
    }
    EXPECT_TRUE(AudioSystem::Recording().empty());
}

}  // namespace
}  // namespace vel::test
