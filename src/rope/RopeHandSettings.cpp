/*
 * Starts the linked arm controller's build on creation; an unset link is skipped.
 */
#include "rope/RopeHandSettings.h"

#include "rope/RopeHandLogic.h"

namespace ra {

void RopeHandSettings::onCreate() {
  if (rhl) rhl->Init();
}

}  // namespace ra
