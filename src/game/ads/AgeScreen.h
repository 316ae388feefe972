#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class InputField;
class Text;
}  // namespace vel

namespace vel::game {

// The neutral age screen of a build whose audience includes children: the player types her age (the
// field starts empty, nothing is suggested) and continues. Only whether she is under 13 is kept, and
// she is asked once. The first screen survives scene changes; a copy in a later scene removes itself.
class AgeScreen : public Component {
  public:
    static void Describe(Schema<AgeScreen>& s);

    static constexpr int kOldest = 120;  // an age beyond this is a typing slip, asked again

    static inline EngineRef<AgeScreen> instance;

    Ref<SceneObject> panel;  // the whole screen
    Ref<InputField> ageField;
    Ref<Text> message;  // says what to type after an answer that is not an age

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the screen, empty; `answered` runs once an age has been given.
    void Ask(std::function<void()> answered);
    bool IsOpen() const;
    // Keeps the age group of the age typed, or says what to type.
    void Confirm();

    void Inspect(StateReport& out) const override;

  private:
    std::function<void()> answered_;
};

}  // namespace vel::game
