#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/audio/AudioClip.h"

namespace vel {
namespace {

constexpr int kChannels = 32;
constexpr int kDedicated = 8;  // music, loops and main clips; one-shots get the other 24
constexpr int kOneShotGroup = 1;

Mix_Chunk* ChunkOf(const AudioClip& clip) {
    return static_cast<Mix_Chunk*>(clip.samples.get());
}
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Standard error points to nowhere while it lives. The audio drivers SDL tries in turn (ALSA, JACK...)
// print their own complaints there when they find no device; the game says it in one line instead.
class QuietStderr {
  public:
    explicit QuietStderr(bool quiet) {
        if (!quiet) return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
};

}  // namespace

std::string MixerBackend::Describe() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return std::string(driver ? driver : "an unnamed driver") + " (" + std::to_string(rate) + " Hz, " +
           std::to_string(channels) + " channels)";
}

namespace {
// The mixer's output and channels are the process's: one game plays through them at a time.
std::atomic<bool> deviceTaken{false};
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error, bool libraryMessages) {
    if (deviceTaken.exchange(true)) {
        error = "the sound device is in use by another game of this program";
        return nullptr;
    }
    std::unique_ptr<MixerBackend> backend = OpenDevice(error, libraryMessages);
    if (!backend) deviceTaken = false;
    return backend;
}

std::unique_ptr<MixerBackend> MixerBackend::OpenDevice(std::string& error, bool libraryMessages) {
    QuietStderr quiet(!libraryMessages);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kDedicated);
    Mix_GroupChannels(kDedicated, kChannels - 1, kOneShotGroup);
    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    backend->dedicatedBusy_.assign(kDedicated, false);
    return backend;
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

bool MixerBackend::Decode(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    // Freeing a chunk stops any channel still playing it, so a clip may outlive the sounds it makes.
    clip.samples = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return true;
}

int MixerBackend::Start(const AudioClip& clip, bool loop, float volume, bool dedicated) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    int channel = -1;
    if (dedicated) {
        auto free = std::find(dedicatedBusy_.begin(), dedicatedBusy_.end(), false);
        if (free == dedicatedBusy_.end()) return -1;
        channel = static_cast<int>(free - dedicatedBusy_.begin());
    } else {
        // When every effects channel is busy, the oldest effect gives way to the new one.
        channel = Mix_GroupAvailable(kOneShotGroup);
        if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0) return -1;
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    if (dedicated) dedicatedBusy_[static_cast<size_t>(channel)] = true;
    return channel;
}

void MixerBackend::Pause(int channel) {
    if (channel >= 0) Mix_Pause(channel);
}

void MixerBackend::Resume(int channel) {
    if (channel >= 0) Mix_Resume(channel);
}

void MixerBackend::SetVolume(int channel, float volume) {
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerBackend::Halt(int channel, const AudioClip& clip) {
    if (channel < 0) return;
    // A one-shot's channel may already carry another sound once ours has ended.
    if (Mix_GetChunk(channel) == ChunkOf(clip)) Mix_HaltChannel(channel);
    Release(channel);
}

void MixerBackend::Release(int channel) {
    if (channel >= 0 && channel < kDedicated) dedicatedBusy_[static_cast<size_t>(channel)] = false;
}

}  // namespace vel
