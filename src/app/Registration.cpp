#include "app/Registration.h"

namespace ra {

void registerAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace ra
