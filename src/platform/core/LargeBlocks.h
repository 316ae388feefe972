#pragma once

// Handing memory the process freed back to the system, where the C library would keep it.

namespace vel {

// Returns the free memory of the heap to the system: called after a scene change lets go of the
// scene before's pictures. Left to itself the C library keeps much of it (it raises its bound for
// large blocks to the largest one freed, and later ones come from the heap), and a long session's
// resident size grew with every contest.
void HandFreedMemoryBack();

}  // namespace vel
