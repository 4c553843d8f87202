// Registration of the ragdoll types with the type registry, by the names data files use.
#pragma once

namespace ra {

/// Registers the Puppet (with its muscles and settings), the HumanoidBuilder and FullBodyIk.
/// Idempotent; registers the physics types it names first.
void registerRagdollTypes();

}  // namespace ra
