// Changes a rope's rest length at a point along it. Lengthening grows the element at the cursor and
// splits it into full elements as it passes one spacing, placing each new particle between its
// neighbours with the source particle's velocity; shortening shrinks it and merges it with its
// neighbour. The rope's first and last particles are never removed, so attachments stay on.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class Rope;

class RopeCursor : public Component {
 public:
  /// Where lengths change, 0 = the rope's start, 1 = its end.
  float cursorMu = 0;
  /// Particle whose velocity and properties new particles take, 0 = start, 1 = end.
  float sourceMu = 0;
  /// True: new particles appear on the end side of the cursor; false: on the start side.
  bool direction = true;

  /// Sets the rope's rest length to newLength (world units, clamped to >= 0); a length below one
  /// element keeps one element. Non-finite lengths are refused with an error line.
  void ChangeLength(float newLength);
};

}  // namespace ra
