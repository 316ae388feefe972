/*
 * Reports the core count, at least 1, since hardware_concurrency may return 0.
 */
#include "platform/core/Threads.h"

#include <algorithm>
#include <thread>

namespace vel {

unsigned WorkerThreads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace vel
