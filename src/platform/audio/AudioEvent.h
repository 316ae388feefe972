#pragma once

#include <string>

namespace vel {

enum class AudioAction { Play, OneShot, Pause, Resume, Stop, PauseAll, ResumeAll };

// "play", "one-shot", "pause", "resume", "stop", "pause-all", "resume-all".
const char* AudioActionName(AudioAction action);

// One thing the game asked of the audio system, as the recording backend keeps it for tests and the
// headless runner's `print audio`.
struct AudioEvent {
    double time = 0;  // game time (Time::Now) of the request
    AudioAction action = AudioAction::Play;
    std::string clip;    // the clip's content name, "sounds/click.wav"; empty for the global pause
    std::string source;  // the source's object path, "Audio/Effects"; empty for the global pause
    // Whether a listener would hear it: false while the global pause holds, or the source is muted or
    // at zero volume.
    bool audible = true;

    bool operator==(const AudioEvent&) const = default;
};

}  // namespace vel
