// Registration of the rope arm's grabbing components with the data registry.
#pragma once

namespace ra {

/// Registers Draggable and PlayerDragger by the names scene files use. Idempotent.
void registerGrabbingTypes();

}  // namespace ra
