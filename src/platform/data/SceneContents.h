// What a scene file holds, asked by registered component type name without building the scene:
// which kind of scene a build index is (a level has an enemy roster) is a question of its contents,
// asked before a run by the check.
#pragma once
#include <string>

#include "platform/core/Result.h"

namespace ra {

/// Whether a component of the registered type typeName, or of a type derived from it, is in a scene
/// file (an asset name) as it would load, its template instances included, read from the file
/// without building it; the read error when the file or a template it uses cannot be read.
Result<bool> sceneFileHoldsComponent(const std::string& scene, const std::string& typeName);

}  // namespace ra
