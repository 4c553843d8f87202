#include "app/Registration.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"

namespace ra {

void registerAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Platform first: game types may name platform types as their bases or field types.
  registerPhysicsTypes();
  registerUiTypes();
  registerTweenTypes();
}

}  // namespace ra
