#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "AudioFixtures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"

namespace vel::test {
namespace {

// Picks SDL's audio driver for one test: "dummy" mixes into nothing but is a real SDL_mixer device,
// so the device path runs on machines without a sound card.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty old_ stands for a variable that was not set, so it is removed rather than set
        // to an empty text.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

  private:
    std::string old_;
};

TEST(AudioDeviceTest, DevicePlaysDecodedClipsWithTheSameTiming) {
    Log::Clear();
    // Declared before the engine and the audio system, so it is destroyed after them and the
    // variable stays in place while they live.
    AudioDriver driver("dummy");
    SoundFolder folder;
    {
        // The store reads below its own root, so the fixture is copied into the test's folder
        // first.
        std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/audio/tone_half_second.ogg", std::ios::binary);
        folder.Write("sounds/tone.ogg",
                     {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    Engine engine;
    auto audio = AudioSystem::Install(engine, true);
    ASSERT_TRUE(audio->HasDevice()) << (Log::Entries().empty() ? "" : Log::Entries().back().text);
    AssetStore store(folder.Root());

    // Every encoding the header check accepts, SDL_mixer decodes.
    const std::string wavs[] = {
        folder.Write("sounds/a.wav", WavBytes(22050, 1, 8, 2205)),
        folder.Write("sounds/b.wav", WavBytes(44100, 2, 16, 4410)),
        folder.Write("sounds/c.wav", WavBytes(48000, 1, 24, 4800)),
        folder.Write("sounds/d.wav", WavBytes(22050, 1, 32, 2205)),
        folder.Write("sounds/e.wav", WavBytes(22050, 2, 32, 2205, 3)),
    };
    std::string error;
    // Each of these lasts 0.1 s, for example 2205 frames at 22050 Hz or 4800 at 48000. The last
    // one holds float samples (format 3).
    for (const auto& name : wavs) {
        auto clip = store.Get<AudioClip>(name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(clip->samples) << name;
    }
    auto tone = store.Get<AudioClip>("sounds/tone.ogg", error);
    ASSERT_TRUE(tone) << error;
    EXPECT_TRUE(tone->samples);

    auto* root = engine.CreateRoot("Audio");
    auto* music = engine.CreateObject("Music", root)->AddComponent<AudioSource>();
    // A 0.1 s clip, so it has to loop to be still playing at the end of the test.
    music->clip = store.Get<AudioClip>(wavs[1], error);
    music->loop = true;
    auto* effects = engine.CreateObject("Effects", root)->AddComponent<AudioSource>();
    effects->clip = tone;
    music->Play();
    effects->Play();
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(tone);  // more than there are channels
    AudioListener::SetPause(true);
    engine.Step(0.25);
    AudioListener::SetPause(false);
    engine.Step(0.25);
    // The tone lasts 0.5 s. Two steps of 0.25 s have passed, but one was paused, so 0.25 s remain.
    EXPECT_TRUE(effects->isPlaying());  // the paused quarter second does not count
    engine.Step(0.25);
    // The third step brings the unpaused time to 0.25 + 0.25 = 0.5 s, the full length of the tone.
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    // Walks the remaining calls through a real device; the check at the end shows that none of
    // them logged an audio message.
    music->Pause();
    music->UnPause();
    music->Stop();
    EXPECT_TRUE(AudioSystem::Recording().empty());  // a device plays; it does not record
    EXPECT_FALSE(Log::Contains("audio:"));
}

TEST(AudioDeviceTest, NoDeviceFallsBackToRecordingWithOneLogLine) {
    Log::Clear();
    AudioDriver driver("no-such-driver");
    Engine engine;
    auto audio = AudioSystem::Install(engine, true);
    EXPECT_FALSE(audio->HasDevice());
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_TRUE(Log::Contains("audio: no sound device (", LogLevel::Info));
    auto* s = engine.CreateRoot("Effects")->AddComponent<AudioSource>();
    // Built by hand without samples: recording needs just the clip's name and length.
    auto clip = std::make_shared<AudioClip>();
    clip->name = "sounds/click.wav";
    clip->duration = 0.1;
    s->PlayOneShot(clip);
    EXPECT_EQ(AudioSystem::Recording().size(), 1u);
}

// The device is the process's: a second engine asking for it while the first plays records instead,
// and the next one gets it back once the first has let it go.
TEST(AudioDeviceTest, OneEngineAtATimePlaysThroughTheDevice) {
    Log::Clear();
    AudioDriver driver("dummy");
    auto first = std::make_unique<Engine>();
    auto playing = AudioSystem::Install(*first, true);
    ASSERT_TRUE(playing->HasDevice());
    {
        Engine second;
        auto recording = AudioSystem::Install(second, true);
        EXPECT_FALSE(recording->HasDevice());
        EXPECT_TRUE(Log::Contains("in use by another game", LogLevel::Info));
        second.RemoveService(recording.get());
    }
    playing.reset();
    first.reset();
    Engine next;
    EXPECT_TRUE(AudioSystem::Install(next, true)->HasDevice());
}

}  // namespace
}  // namespace vel::test
