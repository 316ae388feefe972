#include "platform/ui/RectMask.h"

namespace vel {

VEL_REGISTER(RectMask);

}  // namespace vel
