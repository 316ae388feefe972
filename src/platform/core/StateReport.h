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
    void Set(std::string key, Value value) {
        for (auto& [k, v] : entries_) {
            if (k == key) {
                v = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }
    const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace vel
