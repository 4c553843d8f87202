// A handle to a template file: a node tree that scenes include and that code (the pool, spawners)
// instantiates at run time. Instances are built through the scene loader, so a template that
// fails to load never leaves a half-built node behind.
#pragma once
#include <string>

#include "platform/core/Quaternion.h"
#include "platform/core/Result.h"
#include "platform/core/Vector.h"

namespace ra {

class Engine;
class Node;

class TemplateRef {
 public:
  TemplateRef() = default;
  /// Unchecked; use load() for a path from outside input.
  explicit TemplateRef(std::string path) : path_(std::move(path)) {}
  /// A handle to a template file relative to the asset root, checked to be a readable template.
  static Result<TemplateRef> load(const std::string& path);

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  bool operator==(const TemplateRef&) const = default;

  /// Builds an instance under parent (null: a new scene root) at a world position and rotation;
  /// its components get onCreate/onEnable at once. Errors go to the log; null on failure.
  Node* instantiate(Engine& engine, Node* parent, Vector3 position, Quaternion rotation) const;
  /// The same, returning the load errors instead of logging them (the pool reports its own).
  Result<Node*> spawn(Engine& engine, Node* parent, Vector3 position, Quaternion rotation) const;

 private:
  std::string path_;
};

}  // namespace ra
