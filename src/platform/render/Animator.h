#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Easing.h"

namespace vel {

// Boolean parameters, each moving its object towards a pose while it is true and back while it is
// false, eased over `duration`. Parameter i is described by the i-th entry of each list (a missing
// entry changes nothing): an offset added to the local position, a factor on the local scale, and a
// colour multiplied into the object's tint (sprite renderer or UI control). The pose at rest is the
// object's own when the animator starts.
class Animator : public Component {
  public:
    std::vector<std::string> parameters;
    std::vector<Vec3> positionOffsets;
    std::vector<Vec3> scaleFactors;
    std::vector<Color> tints;
    float duration = 0.25f;
    Ease ease = Ease::InOutQuad;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // For bindings, which pass one argument: the parameter's name.
    void SetTrue(std::string name) { SetBool(name, true); }
    void SetFalse(std::string name) { SetBool(name, false); }
    // True while any parameter is still moving towards its pose.
    bool IsMoving() const;

    void OnStart() override;
    void OnUpdate() override;
    void Inspect(StateReport& out) const override;
    static void Describe(Schema<Animator>& s);

  private:
    struct State {
        std::string name;
        bool value = false;
        float weight = 0;  // 0 at rest, 1 fully in the parameter's pose
    };
    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    void CaptureRest();
    void Apply();

    std::vector<State> states_;
    bool restCaptured_ = false;
    Vec3 restPosition_, restScale_{1, 1, 1};
    Color restTint_ = Color::White();
    bool hasTint_ = false;
};

}  // namespace vel
