/*
 * Searches a scene's raw JSON depth first through nodes, the templates they name and their
 * children, stopping at the first match. listHolds and nodeHolds call each other, and one
 * LoadContext gathers the read errors that decide at the end whether the answer counts.
 */
#include "platform/data/SceneContents.h"

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"

namespace ra {

namespace {

bool isWanted(const std::string& type, const std::string& wanted) {
  if (type == wanted) return true;
  const TypeInfo* info = Registry::instance().find(type);
  const TypeInfo* target = Registry::instance().find(wanted);
  return info && target && info->isA(*target);
}

// Node trees (templates included) stop at this depth when loaded; a deeper one never loads.
constexpr int kMaxDepth = 100;

bool nodeHolds(const Json& node, const std::string& wanted, LoadContext& ctx, int depth);

bool listHolds(const Json& nodes, const std::string& wanted, LoadContext& ctx, int depth) {
  if (!nodes.is_array()) return false;
  for (const Json& n : nodes)
    if (nodeHolds(n, wanted, ctx, depth)) return true;
  return false;
}

bool nodeHolds(const Json& node, const std::string& wanted, LoadContext& ctx, int depth) {
  // The depth grows with each child level and each template entered, so a template that names
  // itself ends here after depth 100.
  if (!node.is_object() || depth > kMaxDepth) return false;
  if (auto t = node.find("template"); t != node.end() && t->is_string()) {
    // A template that cannot be read does not stop the search; its error stays in ctx.
    auto file = AssetDatabase::instance().readJson(t->get<std::string>(), ctx);
    if (file && file->is_object() && file->contains("root") &&
        nodeHolds((*file)["root"], wanted, ctx, depth + 1))
      return true;
  }
  if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
    for (const Json& c : *cs)
      if (c.is_object() && c.contains("type") && c["type"].is_string() &&
          isWanted(c["type"].get<std::string>(), wanted))
        return true;
  auto children = node.find("children");
  return children != node.end() && listHolds(*children, wanted, ctx, depth + 1);
}

}  // namespace

Result<bool> sceneFileHoldsComponent(const std::string& scene, const std::string& typeName) {
  LoadContext ctx(scene);
  auto file = AssetDatabase::instance().readJson(scene, ctx);
  bool holds = file && file->is_object() && listHolds(file->value("nodes", Json()), typeName, ctx, 0);
  // A read error outranks a match found after it. Templates beyond the first match are not read,
  // so their errors do not appear.
  if (!ctx.ok()) return makeError(ctx.errorText());
  return holds;
}

}  // namespace ra
