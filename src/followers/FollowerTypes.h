// Registration of the followers with the data registry.
#pragma once

namespace ra {

/// Registers Tesk_SmoothFollower, Tesk_SmoothDelayedFollower, Tesk_AveragePoser and
/// Tesk_RotationController. Idempotent.
void registerFollowerTypes();

}  // namespace ra
