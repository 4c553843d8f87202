// Loads scene and template files into the engine. A file is built whole under the engine's staging
// root (inactive: no component gets any call), its references are resolved, and only when nothing
// failed are its roots moved into the scene, where components get onCreate/onEnable in hierarchy
// order. On any error the staged nodes are destroyed and the errors returned: never a half load.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Result.h"
#include "platform/core/Vector.h"

namespace ra {

class Engine;
class Node;

/// Roots of a loaded file waiting in staging; destroyed with the object unless committed.
class StagedScene {
 public:
  StagedScene(Engine& engine, std::string name, std::vector<Node*> roots, std::vector<bool> keep);
  ~StagedScene();
  StagedScene(StagedScene&& o) noexcept;
  StagedScene& operator=(StagedScene&&) = delete;
  StagedScene(const StagedScene&) = delete;

  /// The scene's "name" (empty for a template).
  const std::string& name() const { return name_; }
  const std::vector<Node*>& roots() const { return roots_; }
  /// Moves the roots into the scene (marked ones among the kept nodes); components get their calls.
  void commit();
  /// Gives up the roots, which stay in staging until the caller moves them (setParent).
  std::vector<Node*> release();

 private:
  void discard();
  Engine* engine_;
  std::string name_;
  std::vector<Node*> roots_;
  std::vector<bool> keep_;
};

class SceneLoader {
 public:
  /// No reference to engine is kept beyond the loader.
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  /// Builds a scene file {"name", "nodes"} (path relative to the asset root) into staging.
  /// Errors: one line each, `FILE: /json/pointer: what was expected`, joined by newlines.
  Result<StagedScene> stageScene(const std::string& path);
  /// Builds a template file {"root": node} into staging (one root).
  Result<StagedScene> stageTemplate(const std::string& path);
  /// Stages and commits a scene file; returns its name.
  Result<std::string> loadScene(const std::string& path);
  /// Builds a template instance under parent (null: a scene root) with its root at a world
  /// position and rotation; committed at once.
  Result<Node*> instantiate(const std::string& path, Node* parent, Vector3 position, Quaternion rotation);

 private:
  Engine& engine_;
};

}  // namespace ra
