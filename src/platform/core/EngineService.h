#pragma once

namespace vel {

// A part of the platform that takes its turn in the frame: input, drawing, audio, network...
class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual void PlatformEvents() {}  // step 1
    virtual void Input() {}           // step 3
    virtual void Draw() {}            // step 6
    virtual void EndOfFrame() {}      // step 7, after end-of-frame waits
    // Step 7, last: after destroyed objects are removed and a requested scene load is carried out,
    // when nothing more of the frame can change (the preference store writes what changed).
    virtual void AfterFrame() {}
    virtual void SceneUnloading() {}  // before a scene's objects are destroyed
};

}  // namespace vel
