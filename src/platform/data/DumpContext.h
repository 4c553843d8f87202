// State of one dump: turns references back into what a file would say (node paths, component
// types, asset file paths) so a dump reads like the data it came from.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ra {

using Json = nlohmann::json;
class Node;
class Component;

class DumpContext {
 public:
  /// "Root/Child" of a live node; null for a missing one.
  Json nodePath(const Node* node) const;
  /// {"node": path, "component": type} of a live component; null for a missing one.
  Json componentRef(const Component* component) const;
  /// The file a shared data asset was loaded from; null when it was made in code or is empty.
  Json assetPath(const std::shared_ptr<const void>& asset) const;
};

}  // namespace ra
