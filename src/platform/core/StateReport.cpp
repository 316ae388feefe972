/*
 * Keeps entries in the order their keys were first set; setting one again replaces its value in
 * place.
 */
#include "platform/core/StateReport.h"

#include <utility>

namespace vel {

void StateReport::Set(std::string key, Value value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

}  // namespace vel
