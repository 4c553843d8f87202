// Registry entries of the services: the enumerations game data may name.
#pragma once

namespace ra {

/// Registers ProgressionStatus, TrackingAuthorization and RuntimePlatform.
void registerServicesTypes();

}  // namespace ra
