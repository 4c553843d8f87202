#include "platform/pool/PoolTypes.h"

namespace ra {

void registerPoolTypes() {}

}  // namespace ra
