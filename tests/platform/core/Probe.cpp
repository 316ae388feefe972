/*
 * Gives the Probe objects one journal for the whole process, registers their fields and operations
 * by name, and filters journal entries by hook.
 */
#include "Probe.h"

#include <algorithm>

namespace vel::test {

// Lives until the process ends and is not emptied here, so earlier entries stay until a caller
// clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Describe(Schema<Probe>& s) {
    s.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Op("Bump", &Probe::Bump)
        .Op("Add", &Probe::Add);
}
VEL_REGISTER(Probe);

std::vector<std::string> Without(const std::vector<std::string>& journal,
                                 const std::vector<std::string>& hooks) {
    std::vector<std::string> out;
    for (const auto& j : journal) {
        // "p:update" is judged by "update"; an entry without a colon is compared whole.
        auto colon = j.find(':');
        std::string hook = colon == std::string::npos ? j : j.substr(colon + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) out.push_back(j);
    }
    return out;
}

}  // namespace vel::test
