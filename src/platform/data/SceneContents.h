// What a scene holds, asked by registered component type name: which kind of scene a build index
// is (a level has an enemy roster) is a question of its contents, asked before a run by the check
// and during one by the game.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

class Node;

/// True when a component of the registered type typeName, or of a type derived from it, is on one
/// of these nodes or below them (inactive ones included).
bool holdsComponent(const std::vector<Node*>& roots, const std::string& typeName);

/// The same for a scene file (an asset name) as it would load, its template instances included,
/// read from the file without building it; the read error when the file or a template it uses
/// cannot be read.
Result<bool> sceneFileHoldsComponent(const std::string& scene, const std::string& typeName);

}  // namespace ra
