#include "platform/data/Check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"

namespace ra {

namespace {

// A file that does not read is its own check's error; here only its kind counts.
bool isSceneFile(const std::string& path) {
  LoadContext quiet(path);
  auto json = AssetDatabase::instance().readJson(path, quiet);
  return !json || (json->is_object() && json->contains("nodes"));
}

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
      // A run starts at index 0: a list without it has nothing to start.
      if (list.empty()) ctx.fail("must list at least the start-up scene");
      for (size_t i = 0; i < list.size() && ctx.ok(); ++i) {
        PointerScope atIndex(ctx, i);
        if (!list[i].is_string())
          ctx.fail("expected a scene path");
        else if (auto r = AssetDatabase::instance().resolve(list[i].get<std::string>()); !r)
          ctx.fail(r.error().message);
        else if (!isSceneFile(list[i].get<std::string>()))
          ctx.fail("\"" + list[i].get<std::string>() + "\" is not a scene file (a scene has \"nodes\")");
      }
    }
  }
  if (!ctx.ok()) return makeError(ctx.errorText());
  return {};
}

// The run reads the default fonts when it draws text; a missing one would only show as text
// that never appears.
Result<void> checkFonts(const ProjectSettings& s) {
  std::string errors;
  // Both fonts are tested before returning, so one run names both when both are missing.
  for (const auto& [key, path] :
       {std::pair{"defaultFont", s.defaultFont}, {"defaultBoldFont", s.defaultBoldFont}}) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening alone is not enough: on some systems a directory opens as a stream without an error.
    if (!std::filesystem::is_regular_file(path, ec) || !in)
      errors += std::string(errors.empty() ? "" : "\n") + "project.json: /" + key +
                ": no readable font file \"" + path + "\"";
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
  // This file has none of the keys tested below, so it must be recognised by name first.
  if (file == "scenes/build.json") return checkBuildList();
  LoadContext ctx(file);
  auto json = AssetDatabase::instance().readJson(file, ctx);
  if (!json) return makeError(ctx.errorText());
  // A scratch engine: loads stay in its staging area and die with it.
  Engine scratch;
  // Declared after the engine it works on, so it is destroyed before it.
  SceneLoader loader(scratch);
  // The keys are tried in this order: a file with "nodes" is staged as a scene even if it also has
  // "root" or "type".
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

bool leavesUpward(const std::filesystem::path& p) {
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}

// A folder (on disk, or inside the asset folder) stands for every .json file under it, in name
// order; anything else is passed on as it is.
std::vector<std::string> expandFolders(const std::vector<std::string>& args,
                                       std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  const fs::path& root = AssetDatabase::instance().root();
  std::vector<std::string> out;
  for (const auto& a : args) {
    std::error_code ec;
    fs::path dir;
    bool assetNames = false;
    if (!a.empty() && fs::is_directory(a, ec)) {
      dir = a;
    } else if (!a.empty() && fs::path(a).is_relative() && !leavesUpward(a) &&
               fs::is_directory(root / a, ec)) {
      dir = root / a;
      assetNames = true;
    }
    if (dir.empty()) {
      out.push_back(a);
      continue;
    }
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json")
        found.push_back(assetNames ? fs::relative(it->path(), root, ec).generic_string()
                                   : it->path().string());
    std::sort(found.begin(), found.end());
    if (found.empty()) problems.push_back("check: the folder \"" + a + "\" holds no .json files");
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The errors found while checking one file, each line under the checked file it names: a broken
// template or data asset is reported once, as its own file, not once per file that uses it.
struct Found {
  std::string file;
  std::vector<std::string> lines;
  void add(std::string line) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
  }
};

void fileLinesUnderTheirOwner(std::vector<Found>& found) {
  for (Found& f : found) {
    std::vector<std::string> kept;
    for (auto& line : f.lines) {
      auto owner = std::find_if(found.begin(), found.end(), [&](const Found& o) {
        return &o != &f && !o.file.empty() && line.starts_with(o.file + ": ");
      });
      if (owner == found.end())
        kept.push_back(std::move(line));
      else
        owner->add(std::move(line));
    }
    f.lines = std::move(kept);
  }
}

}  // namespace

CheckReport checkAllAssets(const std::vector<std::string>& files, const std::vector<CheckRule>& rules) {
  CheckReport report;
  if (std::string problem = rootProblem(); !problem.empty()) {
    report.failures.push_back(problem);
    return report;
  }
  std::vector<std::string> list =
      files.empty() ? AssetDatabase::instance().listJsonFiles() : expandFolders(files, report.failures);
  std::vector<Found> found;
  for (const auto& f : list) {
    ++report.checked;
    // A path the shell completed (assets/scenes/level2.json, /abs/x.json) or an asset name.
    std::error_code ec;
    bool onDisk = !files.empty() && std::filesystem::is_regular_file(f, ec);
    Result<std::string> name = onDisk ? AssetDatabase::instance().adoptFile(f) : Result<std::string>(f);
    if (!name) {
      found.push_back({"", {name.error().message}});
      continue;
    }
    Result<void> r = checkAsset(*name);
    for (size_t i = 0; i < rules.size() && r; ++i) r = rules[i](*name);
    found.push_back({*name, {}});
    if (!r)
      for (auto& line : splitLines(r.error().message)) found.back().add(std::move(line));
  }
  fileLinesUnderTheirOwner(found);
  for (const Found& f : found) {
    std::string text;
    for (const auto& line : f.lines) text += (text.empty() ? "" : "\n") + line;
    if (!text.empty()) report.failures.push_back(std::move(text));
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
