/*
 * Reports AVX2 only in GCC-compatible x86-64 builds with SSE2; all other builds get false.
 */
#include "platform/render/WideVectors.h"

#include <cstdlib>

namespace vel {

bool UseAvx2() {
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
    static const bool use = __builtin_cpu_supports("avx2") && std::getenv("VELMORA_NO_AVX2") == nullptr;
    return use;
#else
    return false;
#endif
}

}  // namespace vel
