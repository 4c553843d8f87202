/*
 * Defines the static reference, which the most recently created instance takes over.
 */
#include "flow/ReferenceManager.h"

namespace ra {

Ref<ReferenceManager> ReferenceManager::rm;

}  // namespace ra
