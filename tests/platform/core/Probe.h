#pragma once

// A component that writes every hook it receives to a shared journal, for tests of the frame order.

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace vel::test {

// The phone's frame step, which the core tests step engines by.
inline constexpr double kDt = 1.0 / 60.0;

std::vector<std::string>& Journal();

class Probe : public Component {
  public:
    static void Describe(Schema<Probe>& s);

    std::string label = "p";
    int count = 0;
    Ref<SceneObject> other;
    Ref<Probe> peer;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
};

// Keeps the journal for hooks that matter to the test and ignores the every-frame ones.
std::vector<std::string> Without(const std::vector<std::string>& journal,
                                 const std::vector<std::string>& hooks);

}  // namespace vel::test
