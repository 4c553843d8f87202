/*
 * Defines the static slot that onCreate() fills.
 */
#include "flow/ReferenceManager.h"

namespace ra {

InstanceSlot<ReferenceManager> ReferenceManager::rm;

}  // namespace ra
