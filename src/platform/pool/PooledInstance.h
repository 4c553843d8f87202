// The pool's mark on every instance it makes, kept up to date by the pool, so a world dump shows
// which nodes are pooled, the template they come from, whether they are out and how many times
// they have been spawned. Nothing reads it back; changing it changes nothing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace ra {

class PooledInstance : public Component {
 public:
  /// The key of the template the instance was made from (a template file path, say).
  std::string templateKey;
  /// Out of the pool now.
  bool spawned = false;
  /// Spawns so far, this one included.
  uint32_t spawnCount = 0;
};

}  // namespace ra
