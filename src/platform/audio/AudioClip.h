#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Asset.h"

namespace vel {

// A sound of the build (content/sounds/*.wav or *.ogg). Its length is always known, so that sources
// keep time the same way with or without an audio device; the decoded samples exist only when the
// game plays through a device.
class AudioClip : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Sound;
    AssetKind Kind() const override { return kKind; }

    double duration = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;

    // Samples decoded for the device backend; null when recording, or when the device could not decode
    // the file, in which case the clip plays as silence (logged once when it was loaded).
    std::shared_ptr<void> samples;

    // The asset store's loader for sounds: checks the file's headers (and decodes it when a device is
    // open). A missing, empty or damaged file gives nullptr and an error naming what failed.
    static std::shared_ptr<Asset> Load(const std::filesystem::path& file, const std::string& name,
                                       std::string& error);
};

}  // namespace vel
