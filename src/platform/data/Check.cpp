#include "platform/data/Check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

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

// The run reads the default fonts when it draws text; a missing one would only show as text
// that never appears. They are asset paths: the game ships its fonts, as a phone has none to lend.
Result<void> checkFonts(const ProjectSettings& s) {
  std::string errors;
  for (const auto& [key, path] :
       {std::pair{"defaultFont", s.defaultFont}, {"defaultBoldFont", s.defaultBoldFont}}) {
    if (path.empty()) continue;  // the game's own
    auto file = AssetDatabase::instance().resolve(path);
    std::error_code ec;
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!file || !std::filesystem::is_regular_file(*file, ec) || !in)
      errors += std::string(errors.empty() ? "" : "\n") + "project.json: /" + key +
                ": no readable font file \"" + path + "\" in the assets" +
                (file ? "" : " (" + file.error().message + ")");
  }
  if (!errors.empty()) return makeError(errors);
  return {};
}

}  // namespace

Result<void> checkAsset(const std::string& file) {
  if (file == "project.json") {
    auto s = ProjectSettings::load();
    if (!s) return s.error();
    return checkFonts(*s);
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

namespace {

// A root that is not there or holds nothing to check is a mistake (a wrong RA_ASSETS, say).
std::string rootProblem() {
  const auto& root = AssetDatabase::instance().root();
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec))
    return "check: the assets folder \"" + root.string() + "\" does not exist (set RA_ASSETS or --assets)";
  if (AssetDatabase::instance().listJsonFiles().empty())
    return "check: the assets folder \"" + root.string() + "\" holds no .json files";
  return "";
}

// A template's error comes once per instance of it; once is enough to read.
std::string uniqueLines(const std::string& text) {
  std::vector<std::string> seen;
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    if (std::find(seen.begin(), seen.end(), line) == seen.end()) {
      out += (out.empty() ? "" : "\n") + line;
      seen.push_back(std::move(line));
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

CheckReport checkAllAssets(const std::vector<std::string>& files) {
  CheckReport report;
  if (std::string problem = rootProblem(); !problem.empty()) {
    report.failures.push_back(problem);
    return report;
  }
  std::vector<std::string> list = files.empty() ? AssetDatabase::instance().listJsonFiles() : files;
  for (const auto& f : list) {
    ++report.checked;
    // A path the shell completed (assets/scenes/level2.json, /abs/x.json) or an asset name.
    std::error_code ec;
    bool onDisk = !files.empty() && std::filesystem::is_regular_file(f, ec);
    Result<std::string> name = onDisk ? AssetDatabase::instance().adoptFile(f) : Result<std::string>(f);
    if (!name) {
      report.failures.push_back(name.error().message);
      continue;
    }
    if (auto r = checkAsset(*name); !r) report.failures.push_back(uniqueLines(r.error().message));
  }
  return report;
}

Result<void> checkAssets(const std::vector<std::string>& files) {
  CheckReport report = checkAllAssets(files);
  if (report.ok()) return {};
  std::string text;
  for (const auto& f : report.failures) text += (text.empty() ? "" : "\n") + f;
  return makeError(text);
}

}  // namespace ra
