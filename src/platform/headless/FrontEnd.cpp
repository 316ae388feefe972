#include "platform/headless/FrontEnd.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace vel {

struct FrontEnd::Parts {};

FrontEnd::FrontEnd(Runtime& runtime, bool /*window*/)
    : runtime_(runtime), parts_(std::make_unique<Parts>()) {}
FrontEnd::~FrontEnd() = default;

void FrontEnd::RegisterLoaders() {}

bool FrontEnd::HasWindow() const {
    return false;
}

DriverHooks FrontEnd::Hooks() {
    return {};
}

int FrontEnd::RunWindow(const RuntimeOptions& /*options*/) {
    std::fprintf(stderr, "velmora: the window front-end is not built yet; use --headless\n");
    return 1;
}

}  // namespace vel
