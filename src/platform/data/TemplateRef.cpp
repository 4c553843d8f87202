/*
 * Checks template files and builds nodes from them through the scene loader. Loading only
 * validates the file and keeps its path, so each spawn goes back to the loader with that path; the
 * logging variant wraps the one that returns errors.
 */
#include "platform/data/TemplateRef.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"

namespace ra {

Result<TemplateRef> TemplateRef::load(const std::string& path) {
  LoadContext ctx(path);
  auto json = AssetDatabase::instance().readJson(path, ctx);
  // A failed read skips this shape test; the context check below decides the result.
  if (json && (!json->is_object() || !json->contains("root")))
    ctx.fail("expected a template file {\"root\": node}");
  if (!ctx.ok()) return makeError(ctx.errorText());
  return TemplateRef(path);
}

Result<Node*> TemplateRef::spawn(Engine& engine, Node* parent, Vector3 position, Quaternion rotation) const {
  if (empty()) return makeError("no template set");
  return SceneLoader(engine).instantiate(path_, parent, position, rotation);
}

Node* TemplateRef::instantiate(Engine& engine, Node* parent, Vector3 position, Quaternion rotation) const {
  auto r = spawn(engine, parent, position, rotation);
  if (r) return r.value();
  // One log line per error, like a scene that fails to load.
  const std::string& text = r.error().message;
  // With "a\nb" the passes start at 0 and 2, then 4 ends the loop; <= lets an empty message still
  // log one line.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Log::error(text.substr(start, end - start));
    start = end + 1;
  }
  return nullptr;
}

}  // namespace ra
