// Builds nodes from their JSON (plain nodes and template instances with overrides) under a parent,
// reading component fields through the registry. Used by the scene loader only: it builds into the
// engine's staging root, where nothing gets a call until the whole file has loaded.
// Private to platform/data.
#pragma once
#include <string>

#include "platform/data/LoadContext.h"

namespace ra {

/// Deepest node tree a scene or template may hold (a level needs a dozen).
inline constexpr int kMaxNodeDepth = 100;

class Node;
struct ProjectSettings;
struct TypeInfo;

class NodeBuilder {
 public:
  /// No reference to ctx or project is kept beyond the builder's life.
  NodeBuilder(LoadContext& ctx, const ProjectSettings& project) : ctx_(ctx), project_(project) {}

  /// Builds j as the last child of parent. Returns the created node (possibly incomplete when
  /// errors were recorded in the context), or null when nothing was created. keep is set when a
  /// scene root asks to be kept across loads (sceneRoot allows it).
  /// Trees deeper than kMaxNodeDepth (across included templates) are refused.
  Node* build(const Json& j, Node& parent, bool sceneRoot, bool* keep = nullptr);

  /// Builds the root of a template file (already parsed, at path) under parent in that file's own
  /// reference scope.
  Node* buildTemplate(const std::string& path, const Json& file, Node& parent);

 private:
  Node* buildPlain(const Json& j, Node& parent, bool sceneRoot, bool* keep);
  /// j is an instance of the template file named by tmpl (its "template" value).
  Node* buildInstance(const Json& j, const Json& tmpl, Node& parent, bool sceneRoot, bool* keep);
  bool readCommon(const std::string& key, const Json& v, Node& node, bool sceneRoot, bool* keep);
  void buildComponent(const Json& j, Node& node);
  void buildChildren(const Json& v, Node& node);
  void applyOverride(const Json& j, Node& root);
  bool readField(const TypeInfo& info, void* object, const std::string& name, const Json& v);

  LoadContext& ctx_;
  const ProjectSettings& project_;
  int depth_ = 0;  // nodes being built, templates' included
};

}  // namespace ra
