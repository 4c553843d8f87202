/*
 * Describes the pool's mark and its three fields to the type registry; a static flag makes repeat
 * calls return before they reach the registry.
 */
#include "platform/pool/PoolTypes.h"

#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/pool/PooledInstance.h"

namespace ra {

void registerPoolTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  r.component<PooledInstance>("PooledInstance")
      .field("templateKey", &PooledInstance::templateKey)
      .field("spawned", &PooledInstance::spawned)
      .field("spawnCount", &PooledInstance::spawnCount);
}

}  // namespace ra
