#include "debug/DebugTypes.h"

namespace ra {

void registerDebugTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // The shared utilities are static classes with nothing to register; the console and the debug
  // drawing components join here as they land.
}

}  // namespace ra
