#include "platform/core/Threads.h"

namespace vel {

// The web build runs on the page's one thread, so any static host serves it (no shared memory).
unsigned WorkerThreads() {
    return 0;
}

}  // namespace vel
