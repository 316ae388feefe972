#pragma once

#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/Privacy.h"

namespace vel::ads {

// The secondary ad network as the game calls it: initialize, load a placement and show a placement,
// each answered through a listener the caller implements. Answers arrive on the main thread, in the
// platform-events step of a frame.

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
enum class ShowCompletionState { Skipped, Completed, Unknown };
const char* CompletionName(ShowCompletionState state);

class SecondaryInitializationListener : public virtual AdListener {
  public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class SecondaryLoadListener : public virtual AdListener {
  public:
    virtual void OnZephraAdsAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnZephraAdsFailedToLoad(const std::string& adUnitId, LoadError error,
                                         const std::string& message) = 0;
};

class SecondaryShowListener : public virtual AdListener {
  public:
    virtual void OnZephraAdsShowFailure(const std::string& adUnitId, ShowError error,
                                        const std::string& message) = 0;
    virtual void OnZephraAdsShowStart(const std::string& adUnitId) = 0;
    virtual void OnZephraAdsShowClick(const std::string& adUnitId) = 0;
    virtual void OnZephraAdsShowComplete(const std::string& adUnitId, ShowCompletionState state) = 0;
};

class SecondaryNetwork {
  public:
    virtual ~SecondaryNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            SecondaryInitializationListener* listener) = 0;
    // What every later load and show carries about the player (the network's privacy settings): set
    // before initializing and again whenever the player's answer changes.
    virtual void SetPrivacy(const RequestPrivacy& privacy) = 0;
    virtual void Load(const std::string& placementId, SecondaryLoadListener* listener) = 0;
    virtual void Show(const std::string& placementId, SecondaryShowListener* listener) = 0;
};

}  // namespace vel::ads
