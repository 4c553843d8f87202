#include "platform/data/Check.h"

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"

namespace ra {

namespace {

Result<void> checkBuildList() {
  LoadContext ctx("scenes/build.json");
  auto json = AssetDatabase::instance().readJson("scenes/build.json", ctx);
  if (json) {
    if (!json->is_object() || json->size() != 1 || !json->contains("scenes") ||
        !(*json)["scenes"].is_array()) {
      ctx.fail("expected {\"scenes\": [\"scenes/startup.json\", ...]}");
    } else {
      PointerScope at(ctx, "scenes");
      const Json& list = (*json)["scenes"];
      for (size_t i = 0; i < list.size() && ctx.ok(); ++i) {
        PointerScope atIndex(ctx, i);
        if (!list[i].is_string())
          ctx.fail("expected a scene path");
        else if (auto r = AssetDatabase::instance().resolve(list[i].get<std::string>()); !r)
          ctx.fail(r.error().message);
      }
    }
  }
  if (!ctx.ok()) return makeError(ctx.errorText());
  return {};
}

}  // namespace

Result<void> checkAsset(const std::string& file) {
  if (file == "project.json") {
    auto s = ProjectSettings::load();
    if (!s) return s.error();
    return {};
  }
  if (file == "scenes/build.json") return checkBuildList();
  LoadContext ctx(file);
  auto json = AssetDatabase::instance().readJson(file, ctx);
  if (!json) return makeError(ctx.errorText());
  // A scratch engine: loads stay in its staging area and die with it.
  Engine scratch;
  SceneLoader loader(scratch);
  if (json->is_object() && json->contains("nodes")) {
    auto r = loader.stageScene(file);
    if (!r) return r.error();
  } else if (json->is_object() && json->contains("root")) {
    auto r = loader.stageTemplate(file);
    if (!r) return r.error();
  } else if (json->is_object() && json->contains("type")) {
    if (!AssetDatabase::instance().loadAsset(file, ctx)) return makeError(ctx.errorText());
  } else {
    return makeError(file +
                     ": expected a scene {\"nodes\"}, a template {\"root\"} or a data asset {\"type\"}");
  }
  return {};
}

Result<void> checkAssets(const std::vector<std::string>& files) {
  std::vector<std::string> list = files.empty() ? AssetDatabase::instance().listJsonFiles() : files;
  for (const auto& f : list)
    if (auto r = checkAsset(f); !r) return r;
  return {};
}

}  // namespace ra
