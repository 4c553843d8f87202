// Registry entries of the pool. The pool is a subsystem reached from code; the only type of it in
// data is the mark it puts on its instances, which the world dump shows.
#pragma once

namespace ra {

/// Registers PooledInstance. Idempotent.
void registerPoolTypes();

}  // namespace ra
