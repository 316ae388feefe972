#pragma once

// Private to render/: whether the blitters and the scaler take their AVX2 loops. They do where the
// processor has AVX2, unless VELMORA_NO_AVX2 is set in the environment, which runs the SSE2 loops a
// processor without AVX2 runs (the tests draw once each way, since the two must give the same pixels).
// Read once, at the first call.

namespace vel {

bool UseAvx2();

}  // namespace vel
