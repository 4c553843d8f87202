/*
 * Enters the pool's instance mark into the shared type registry, tying each field's name to its
 * member and a description.
 */
#include "platform/pool/PoolTypes.h"

#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/pool/PooledInstance.h"

namespace ra {

void registerPoolTypes() {
  // Keeps its value between calls, so a second call returns before it reaches the registry and the
  // component is entered once.
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  r.component<PooledInstance>("PooledInstance")
      .field("templateKey", &PooledInstance::templateKey)
      .describe("The key of the template the instance was made from (a template file path, say).")
      .field("spawned", &PooledInstance::spawned)
      .describe("Out of the pool now.")
      .field("spawnCount", &PooledInstance::spawnCount)
      .describe("Spawns so far, this one included.");
}

}  // namespace ra
