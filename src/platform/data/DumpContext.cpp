/*
 * Turns each kind of reference into JSON by asking whoever can name it: the node for its path, the
 * Registry for a component's type, the AssetDatabase for an asset's file.
 */
#include "platform/data/DumpContext.h"

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Registry.h"

namespace ra {

Json DumpContext::nodePath(const Node* node) const {
  if (!node) return nullptr;
  return node->path();
}

Json DumpContext::componentRef(const Component* component) const {
  if (!component) return nullptr;
  const TypeInfo* info = Registry::instance().typeOf(*component);
  // An unregistered type still gets a name, from the component's own typeName().
  return Json{{"node", component->node().path()}, {"component", info ? info->name : component->typeName()}};
}

Json DumpContext::assetPath(const std::shared_ptr<const void>& asset) const {
  if (!asset) return nullptr;
  std::string path = AssetDatabase::instance().pathOf(asset);
  if (path.empty()) return nullptr;
  return path;
}

}  // namespace ra
