#include "app/LevelListCheck.h"

#include <optional>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelScenes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"

namespace ra {

namespace {

const char* const kBuildList = "scenes/build.json";

// Where a template sets its game manager's LastLevelIndex.
struct ManagerSetting {
  std::string file;
  size_t component = 0;
  int lastLevelIndex = GameManager().LastLevelIndex;
};

std::shared_ptr<const Json> read(const std::string& file) {
  LoadContext quiet(file);
  return AssetDatabase::instance().readJson(file, quiet);
}

std::optional<ManagerSetting> managerIn(const std::string& file) {
  auto json = read(file);
  if (!json || !json->is_object() || !json->contains("root") || !(*json)["root"].is_object()) return std::nullopt;
  const Json& components = (*json)["root"].value("components", Json::array());
  for (size_t i = 0; components.is_array() && i < components.size(); ++i) {
    const Json& c = components[i];
    if (!c.is_object() || c.value("type", Json()) != "GameManager") continue;
    ManagerSetting s{file, i};
    if (auto v = c.find("LastLevelIndex"); v != c.end() && v->is_number_integer()) s.lastLevelIndex = v->get<int>();
    return s;
  }
  return std::nullopt;
}

std::vector<ManagerSetting> managers() {
  std::vector<ManagerSetting> out;
  for (const auto& f : AssetDatabase::instance().listJsonFiles())
    if (auto s = managerIn(f)) out.push_back(*s);
  return out;
}

// The scene paths of the build list; empty when it does not read (its own check says why).
std::vector<std::string> buildList() {
  std::vector<std::string> out;
  auto json = read(kBuildList);
  if (!json || !json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) return out;
  for (const Json& s : (*json)["scenes"]) out.push_back(s.is_string() ? s.get<std::string>() : "");
  return out;
}

Result<void> checkManager(const ManagerSetting& m) {
  const int count = int(buildList().size());
  if (count == 0) return {};
  // The loop goes back to index 2 after the last level, so the range starts there.
  const int last = m.lastLevelIndex;
  if (last >= 2 && last < count) return {};
  LoadContext ctx(m.file);
  PointerScope root(ctx, "root"), components(ctx, "components"), at(ctx, m.component),
      field(ctx, "LastLevelIndex");
  ctx.fail(count > 2 ? "must be a build index of " + std::string(kBuildList) + ", from 2 to " +
                           std::to_string(count - 1) + " (got " + std::to_string(last) + ")"
                     : std::string(kBuildList) + " lists no level at index 2 for LastLevelIndex " +
                           std::to_string(last));
  return makeError(ctx.errorText());
}

Result<void> checkListedLevels() {
  const std::vector<std::string> scenes = buildList();
  LoadContext ctx(kBuildList);
  PointerScope at(ctx, "scenes");
  for (const ManagerSetting& m : managers()) {
    if (m.lastLevelIndex < 2 || m.lastLevelIndex >= int(scenes.size())) continue;  // the template's fault
    for (int i = 1; i <= m.lastLevelIndex; ++i) {
      Result<bool> level = isLevelSceneFile(scenes[size_t(i)]);
      if (!level || *level) continue;  // a scene that does not read is its own check's error
      PointerScope atIndex(ctx, size_t(i));
      ctx.fail("\"" + scenes[size_t(i)] + "\" is not a level (it has no " + kLevelRosterType +
               "), but the game plays build indices 1 to LastLevelIndex " + std::to_string(m.lastLevelIndex) +
               " (" + m.file + ") as levels");
    }
  }
  if (!ctx.ok()) return makeError(ctx.errorText());
  return {};
}

}  // namespace

Result<void> checkLevelList(const std::string& file) {
  if (file == kBuildList) return checkListedLevels();
  if (auto m = managerIn(file)) return checkManager(*m);
  return {};
}

}  // namespace ra
