#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace vel::game {

// Shows one set of objects during the first contest and another once a contest has been finished,
// as the stored "FirstTime" reads when the scene is created. The tutorial dress-up scene has free
// hand-made item cards for the first contest; a rematch or restart of that scene after the first
// contest gets the catalogue's lists (locks and prices) instead, so the two never show together.
class FirstContestSwitch : public Component {
  public:
    static void Describe(Schema<FirstContestSwitch>& s);

    std::vector<Ref<SceneObject>> firstContest;   // shown while "FirstTime" is 0, else hidden
    std::vector<Ref<SceneObject>> laterContests;  // shown once "FirstTime" is set, else hidden

    void OnCreate() override;
};

}  // namespace vel::game
