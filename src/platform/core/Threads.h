#pragma once

namespace vel {

// How many threads the platform's own workers may use (picture making, file writes, thumbnails): the
// machine's cores on the desktop, 0 where the platform runs on one thread only (the web build), in
// which case that work runs inline or is spread over frames.
unsigned WorkerThreads();

}  // namespace vel
