/*
 * Steps audio sources frame by frame and compares their state, and a recording of what they were
 * asked to do, with hand-counted frames. The fixture holds an engine with an audio system
 * installed in it, and its sources hang under one root object, so their paths in the recording
 * begin with "Audio/". Time moves only through Frames, in steps of 1/60 s, so calls made between
 * two Frames share one timestamp. Clips are descriptions with a length and no samples, because the
 * tests look at timing and events rather than sound.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel::test {
namespace {

// Sixty steps make a second, so the clip lengths used here end on whole frames: 0.1 s is 6 frames,
// 0.5 s is 30 and 2 s is 120. That lets a test look one frame before an end and then at the end
// itself.
constexpr double kDt = 1.0 / 60;
using A = AudioAction;

std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->duration = seconds;
    clip->sampleRate = 22050;
    clip->channels = 1;
    return clip;
}

// What the recorder kept, without the times: (action, clip, source).
std::vector<std::string> Actions() {
    std::vector<std::string> out;
    // Entries stay in call order and read like "play sounds/chime.wav Audio/Effects". Whether a
    // sound was audible is dropped too, so tests of that read the events directly.
    for (const auto& e : AudioSystem::Recording())
        out.push_back(std::string(AudioActionName(e.action)) + " " + e.clip + " " + e.source);
    return out;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }
    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop = false) {
        // The component belongs to the engine's object, so the returned pointer is borrowed and
        // must not be used once that object is destroyed. Tests pass a null clip for a source that
        // only plays one-shots.
        auto* s = engine.CreateObject(name, audioRoot)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }

    // The order of these members matters: the audio system is installed into an engine that
    // already exists, and, as members are destroyed in reverse, it goes away before that engine
    // does.
    Engine engine;
    std::unique_ptr<AudioSystem> audio = AudioSystem::Install(engine, false);
    SceneObject* audioRoot = engine.CreateRoot("Audio");
    std::shared_ptr<AudioClip> click = Clip("sounds/click.wav", 0.1);
    std::shared_ptr<AudioClip> chime = Clip("sounds/chime.wav", 0.5);
    std::shared_ptr<AudioClip> music = Clip("sounds/music.wav", 2.0);
};

TEST_F(AudioSourceTest, ASingleSoundPlaysForExactlyItsLength) {
    AudioSource* s = MakeSource("Effects", chime);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(29);  // 29/60 s of a 0.5 s clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 * kDt, 1e-9);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"play sounds/chime.wav Audio/Effects"}));

    // Play again restarts from the beginning.
    s->Play();
    Frames(20);
    // Without a restart here the clip would have run 20 + 29 = 49 frames by the next check, well
    // past its 30.
    s->Play();
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
    AudioSource* effects = MakeSource("Effects", nullptr);
    AudioSource* loop = MakeSource("Loop", music, true);
    Frames(3);
    loop->Play();
    effects->PlayOneShot(click);
    effects->PlayOneShot(click);  // the same clip twice in one frame: both sound
    loop->PlayOneShot(chime);
    EXPECT_FALSE(effects->isPlaying());  // one-shots are not the source's main clip
    EXPECT_TRUE(loop->isPlaying());
    // One second outlasts both kinds of one-shot (6 and 30 frames) but not the 120-frame loop.
    // Only four events are expected afterwards, so a one-shot running out is not recorded.
    Frames(60);
    EXPECT_TRUE(loop->isPlaying());

    const auto& events = AudioSystem::Recording();
    ASSERT_EQ(events.size(), 4u);
    for (const auto& e : events) EXPECT_DOUBLE_EQ(e.time, 3 * kDt);
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{
                  "play sounds/music.wav Audio/Loop", "one-shot sounds/click.wav Audio/Effects",
                  "one-shot sounds/click.wav Audio/Effects", "one-shot sounds/chime.wav Audio/Loop"}));
}

// A long run's recording keeps its recent part: memory stays flat, and the report counts the rest.
TEST_F(AudioSourceTest, TheRecordingKeepsARecentWindowAndCountsWhatFellOut) {
    AudioSource* effects = MakeSource("Effects", nullptr);
    // With K events kept, 3K + 5 are played and 2K + 5 must fall out. Only the last one is the
    // chime, so the check on back() can tell the newest event from the others.
    const size_t played = RecordingBackend::kKept * 3 + 5;
    for (size_t i = 0; i < played; ++i) effects->PlayOneShot(i + 1 == played ? chime : click);
    const auto& events = AudioSystem::Recording();
    EXPECT_EQ(events.size(), RecordingBackend::kKept);
    EXPECT_EQ(events.Dropped(), played - RecordingBackend::kKept);
    EXPECT_EQ(events.back().clip, "sounds/chime.wav");  // the newest stays
    const auto report = nlohmann::json::parse(audio->RecordingJson());
    EXPECT_EQ(report["eventsDropped"], played - RecordingBackend::kKept);
    EXPECT_EQ(report["events"].size(), RecordingBackend::kKept);
}

TEST_F(AudioSourceTest, ALoopPlaysPastItsLengthUntilStopped) {
    AudioSource* s = MakeSource("Music", music, true);
    s->Play();
    Frames(60 * 7);  // three and a half times round
    EXPECT_TRUE(s->isPlaying());
    // The time of a loop does not wrap: after 420 frames of a 2 s clip it is 7.0, not the 1.0 s
    // position within the fourth round.
    EXPECT_NEAR(s->time(), 7.0, 1e-6);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Stop();  // nothing left to stop: not recorded again
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"play sounds/music.wav Audio/Music",
                                                   "stop sounds/music.wav Audio/Music"}));
    EXPECT_NEAR(AudioSystem::Recording()[1].time, 7.0, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItWas) {
    AudioSource* s = MakeSource("Music", chime);
    s->Play();
    Frames(15);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Two seconds is four times the clip's length, so a pause that let time run on would show. The
    // clip stands at 15 frames, and the 14 + 1 played after UnPause bring it to its 30.
    Frames(120);
    EXPECT_NEAR(s->time(), 0.25, 1e-9);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();  // nothing paused: nothing happens
    EXPECT_EQ(Actions(), (std::vector<std::string>{"play sounds/chime.wav Audio/Music",
                                                   "pause sounds/chime.wav Audio/Music",
                                                   "resume sounds/chime.wav Audio/Music"}));
}

// The global pause freezes every source and lets each carry on; a source paused on its own stays
// paused when the global pause ends. One-shots asked for meanwhile are recorded as unheard.
TEST_F(AudioSourceTest, GlobalPauseFreezesEverythingAndResumeContinues) {
    AudioSource* musicSource = MakeSource("Music", music, true);
    AudioSource* jingle = MakeSource("Jingle", chime);
    AudioSource* held = MakeSource("Held", chime);
    AudioSource* effects = MakeSource("Effects", nullptr);
    musicSource->Play();
    jingle->Play();
    held->Play();
    Frames(6);
    held->Pause();
    // The same one-shot is asked for on both sides of SetPause, so the two recorded events differ
    // only in whether they were audible.
    effects->PlayOneShot(click);
    AudioListener::SetPause(true);
    effects->PlayOneShot(click);
    EXPECT_TRUE(AudioListener::IsPaused());
    Frames(120);
    EXPECT_TRUE(musicSource->isPlaying());  // paused by the listener, not by the source
    EXPECT_TRUE(jingle->isPlaying());
    EXPECT_NEAR(jingle->time(), 0.1, 1e-9);
    EXPECT_NEAR(musicSource->time(), 0.1, 1e-9);

    AudioListener::SetPause(false);
    EXPECT_FALSE(held->isPlaying());
    // The jingle ran 6 frames before the pause, so 23 more make 29, one short of its end.
    Frames(23);
    EXPECT_TRUE(jingle->isPlaying());
    Frames(1);  // 0.1 s before the pause + 0.4 s after it
    EXPECT_FALSE(jingle->isPlaying());
    EXPECT_NEAR(musicSource->time(), 0.5, 1e-9);
    EXPECT_NEAR(held->time(), 0.1, 1e-9);

    std::vector<std::pair<std::string, bool>> heard;
    // The global pause appears as one pause-all and one resume-all entry, both marked audible,
    // with no pause entry per source. The single "pause" is the one that held was given by itself.
    for (const auto& e : AudioSystem::Recording()) heard.emplace_back(AudioActionName(e.action), e.audible);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"play", true},
                                                                {"play", true},
                                                                {"play", true},
                                                                {"pause", true},
                                                                {"one-shot", true},
                                                                {"pause-all", true},
                                                                {"one-shot", false},
                                                                {"resume-all", true}}));
}

TEST_F(AudioSourceTest, PlayDuringTheGlobalPauseWaitsForItsEnd) {
    AudioSource* s = MakeSource("Music", chime);
    AudioListener::SetPause(true);
    s->Play();
    Frames(60);
    // A source started under the global pause counts as playing at once, yet its time stays at 0.
    // It therefore still needs its full 30 frames once the pause ends.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0);
    // Entry 0 is the pause-all, so entry 1 is the play.
    EXPECT_FALSE(AudioSystem::Recording()[1].audible);
    AudioListener::SetPause(false);
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcesKeepTimeUnheard) {
    AudioSource* s = MakeSource("Music", chime);
    s->mute = true;
    s->Play();
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    // Unmuting before the volume goes to zero makes the second event depend on the volume alone,
    // so each cause of silence is tested apart from the other.
    s->mute = false;
    s->volume = 0;
    s->PlayOneShot(click);
    ASSERT_EQ(AudioSystem::Recording().size(), 2u);
    EXPECT_FALSE(AudioSystem::Recording()[0].audible);
    EXPECT_FALSE(AudioSystem::Recording()[1].audible);
}

TEST_F(AudioSourceTest, PlayOnStartAndTheSourcesEndStopIt) {
    AudioSource* s = MakeSource("Music", music, true);
    // This is set before the first step, which is where the source starts itself; the recording
    // then shows the same "play" entry as an explicit call.
    s->playOnStart = true;
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    AudioSource* other = MakeSource("Other", music, true);
    other->Play();
    // Hiding comes before destroying, and the stops are expected in that order. The hidden source
    // still exists, so s can be used again below, while other must not be touched after Destroy.
    s->object()->SetActive(false);  // a hidden source falls silent
    engine.Destroy(other->object());
    Frames(1);
    EXPECT_EQ(Actions(), (std::vector<std::string>{
                             "play sounds/music.wav Audio/Music", "play sounds/music.wav Audio/Other",
                             "stop sounds/music.wav Audio/Music", "stop sounds/music.wav Audio/Other"}));
    s->Play();  // inactive: refused once in the log
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("audio: Audio/Music was asked to play while inactive"));
}

TEST_F(AudioSourceTest, RecordingJsonShowsStateAndEvents) {
    AudioSource* s = MakeSource("Music", music, true);
    s->Play();
    MakeSource("Effects", nullptr)->PlayOneShot(click);
    Frames(30);
    auto j = nlohmann::json::parse(audio->RecordingJson());
    EXPECT_EQ(j["device"], false);
    EXPECT_EQ(j["paused"], false);
    // The 6-frame click is long over after 30 frames, so only the loop is left to list. This does
    // not show how a one-shot that is still sounding would be reported.
    ASSERT_EQ(j["playing"].size(), 1u);
    EXPECT_EQ(j["playing"][0]["source"], "Audio/Music");
    EXPECT_EQ(j["playing"][0]["clip"], "sounds/music.wav");
    EXPECT_EQ(j["playing"][0]["time"], 0.5);
    ASSERT_EQ(j["events"].size(), 2u);
    // Both sounds were asked for before any frame ran, hence time 0. The JSON library compares
    // numbers by value, so the integer 0 here also matches a 0.0 in the report.
    EXPECT_EQ(j["events"][1],
              nlohmann::json::parse(R"({"time": 0, "action": "one-shot", "clip": "sounds/click.wav",
                                                        "source": "Audio/Effects", "audible": true})"));
}

}  // namespace
}  // namespace vel::test
