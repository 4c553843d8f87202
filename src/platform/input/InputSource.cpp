#include "platform/input/InputSource.h"

namespace ra {

// Out of line so that the vtable has one home.
InputSource::~InputSource() = default;

}  // namespace ra
