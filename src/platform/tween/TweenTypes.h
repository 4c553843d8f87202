// Registration of the designer tween components with the type registry, by the names scene files
// use; their nine commands are registered operations that wired events can call.
#pragma once

namespace ra {

/// Registers TweenAnimation and TweenPath and the ease, loop and path enumerations. Call once.
void registerTweenTypes();

}  // namespace ra
