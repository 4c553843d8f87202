// What the object pool spawns. A template is identified by its key (instances are reused only for
// the same key) and makes a fresh, inactive instance on demand. Templates from data files and
// factories written in code both end up as one of these.
#pragma once
#include <functional>
#include <string>

namespace ra {

class Engine;
class Node;
class TemplateRef;

struct PoolTemplate {
  /// Makes a new instance as a child of stagingParent (an inactive node), or nullptr on failure.
  using Factory = std::function<Node*(Engine& engine, Node& stagingParent)>;

  /// Instances are shared between templates with the same key (a template file path, say).
  std::string key;
  Factory create;

  PoolTemplate() = default;
  PoolTemplate(std::string key_, Factory create_) : key(std::move(key_)), create(std::move(create_)) {}
  /// A template file: instances are built by the scene loader; load errors are logged with the
  /// file and the spawn gives none. An empty reference makes an invalid template.
  PoolTemplate(const TemplateRef& file);
  /// True when the template can make instances.
  bool valid() const { return !key.empty() && static_cast<bool>(create); }
};

}  // namespace ra
