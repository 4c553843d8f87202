#include "app/LevelListCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelScenes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"

namespace ra {

namespace {

const char* const kBuildList = "scenes/build.json";

// The value of a game manager that does not set it.
int defaultLastLevelIndex() {
  static const int value = GameManager().LastLevelIndex;
  return value;
}

// Where the surviving game manager's LastLevelIndex is set: the file and the JSON pointer keys.
struct ManagerSetting {
  std::string file;
  std::vector<std::string> at;
  int lastLevelIndex = defaultLastLevelIndex();
};

std::shared_ptr<const Json> read(const std::string& file) {
  LoadContext quiet(file);
  return AssetDatabase::instance().readJson(file, quiet);
}

const Json& listAt(const Json& object, const char* key) {
  static const Json none = Json::array();
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? *it : none;
}

// A template whose root holds a GameManager, with the value it sets.
std::optional<ManagerSetting> managerTemplate(const std::string& file) {
  auto json = read(file);
  if (!json || !json->is_object() || !json->contains("root") || !(*json)["root"].is_object())
    return std::nullopt;
  const Json& components = listAt((*json)["root"], "components");
  for (size_t i = 0; i < components.size(); ++i) {
    const Json& c = components[i];
    if (!c.is_object() || c.value("type", Json()) != "GameManager") continue;
    ManagerSetting s{file, {"root", "components", std::to_string(i), "LastLevelIndex"}};
    if (auto v = c.find("LastLevelIndex"); v != c.end() && v->is_number_integer())
      s.lastLevelIndex = v->get<int>();
    return s;
  }
  return std::nullopt;
}

// The scene paths of the build list; empty when it does not read (its own check says why).
std::vector<std::string> buildList() {
  std::vector<std::string> out;
  auto json = read(kBuildList);
  if (!json || !json->is_object()) return out;
  for (const Json& s : listAt(*json, "scenes")) out.push_back(s.is_string() ? s.get<std::string>() : "");
  return out;
}

// An instance of the template in a scene, with an override of LastLevelIndex if it has one.
std::optional<ManagerSetting> instanceIn(const std::string& scene, const ManagerSetting& tmpl) {
  auto json = read(scene);
  if (!json || !json->is_object()) return std::nullopt;
  const Json& nodes = listAt(*json, "nodes");
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].is_object() || nodes[n].value("template", Json()) != tmpl.file) continue;
    ManagerSetting s = tmpl;
    const Json& overrides = listAt(nodes[n], "overrides");
    for (size_t o = 0; o < overrides.size(); ++o) {
      const Json& ov = overrides[o];
      if (!ov.is_object() || ov.value("component", Json()) != "GameManager" ||
          ov.value("path", Json("")) != "")
        continue;
      auto fields = ov.find("fields");
      if (fields == ov.end() || !fields->is_object() || !fields->contains("LastLevelIndex") ||
          !(*fields)["LastLevelIndex"].is_number_integer())
        continue;
      s = {scene,
           {"nodes", std::to_string(n), "overrides", std::to_string(o), "fields", "LastLevelIndex"},
           (*fields)["LastLevelIndex"].get<int>()};
    }
    return s;
  }
  return std::nullopt;
}

// The game manager that survives is the one the first scene holding one brings along; its value
// is the template's unless that scene overrides it.
std::optional<ManagerSetting> survivingManager() {
  std::vector<ManagerSetting> templates;
  for (const auto& f : AssetDatabase::instance().listJsonFiles())
    if (auto s = managerTemplate(f)) templates.push_back(*s);
  for (const auto& scene : buildList())
    for (const ManagerSetting& t : templates)
      if (auto s = instanceIn(scene, t)) return s;
  if (templates.empty()) return std::nullopt;
  return templates.front();
}

Result<void> failAt(const ManagerSetting& m, const std::string& what) {
  LoadContext ctx(m.file);
  for (const auto& key : m.at) ctx.push(key);
  ctx.fail(what);
  return makeError(ctx.errorText());
}

// The loop goes back to index 2 after the last level, so the range starts there.
Result<void> checkRange(const ManagerSetting& m) {
  const int count = int(buildList().size());
  const int last = m.lastLevelIndex;
  if (count == 0 || (last >= 2 && last < count)) return {};
  if (count <= 2)
    return failAt(
        m, std::string(kBuildList) + " lists no level at index 2 for LastLevelIndex " + std::to_string(last));
  return failAt(m, "must be a build index of " + std::string(kBuildList) + ", from 2 to " +
                       std::to_string(count - 1) + " (got " + std::to_string(last) + ")");
}

Result<void> checkListedLevels(const ManagerSetting& m) {
  const std::vector<std::string> scenes = buildList();
  if (m.lastLevelIndex < 2 || m.lastLevelIndex >= int(scenes.size())) return {};  // the setting's fault
  LoadContext ctx(kBuildList);
  PointerScope at(ctx, "scenes");
  for (int i = 1; i <= m.lastLevelIndex; ++i) {
    Result<bool> level = isLevelSceneFile(scenes[size_t(i)]);
    if (!level || *level) continue;  // a scene that does not read is its own check's error
    PointerScope atIndex(ctx, size_t(i));
    ctx.fail("\"" + scenes[size_t(i)] + "\" is not a level (it has no " + kLevelRosterType +
             "), but the game plays build indices 1 to LastLevelIndex " + std::to_string(m.lastLevelIndex) +
             " (" + m.file + ") as levels");
  }
  if (!ctx.ok()) return makeError(ctx.errorText());
  return {};
}

}  // namespace

Result<void> checkLevelList(const std::string& file) {
  // Only the build list, a game manager template or a listed scene can be at fault.
  if (file != kBuildList && !managerTemplate(file)) {
    auto scenes = buildList();
    if (std::find(scenes.begin(), scenes.end(), file) == scenes.end()) return {};
  }
  std::optional<ManagerSetting> manager = survivingManager();
  if (!manager) return {};
  if (file == kBuildList) return checkListedLevels(*manager);
  if (file == manager->file) return checkRange(*manager);
  return {};
}

}  // namespace ra
