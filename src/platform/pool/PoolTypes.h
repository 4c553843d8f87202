// Registry entries of the pool. The pool is a subsystem reached from code, so nothing of it is
// named in data; the function exists so start-up registers every platform folder the same way.
#pragma once

namespace ra {

/// Registers the pool's data types (none at present).
void registerPoolTypes();

}  // namespace ra
