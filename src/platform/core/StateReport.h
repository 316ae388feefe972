#pragma once

#include <string>
#include <variant>
#include <vector>

namespace vel {

// What a component tells a debugger (the headless runner's `print object`) about its state: text
// shown, picture name, colour, interactable, visible...
class StateReport {
  public:
    using Value = std::variant<bool, double, std::string, std::vector<double>>;
    // Sets `key`, replacing an earlier value. Out of line: inlined into every Inspect, GCC 12's optimiser
    // reported the variant's moves as reads of uninitialised members.
    void Set(std::string key, Value value);
    const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace vel
