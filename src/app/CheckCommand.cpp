/*
 * Turns the words after "check" into a list of files and an optional asset folder, hands the files
 * to checkAllAssets and maps its report to an exit status. Types are registered and the folder is
 * set before the check starts. Failures and bad usage go to `err`, while requested help and the
 * success line go to `out`.
 */
#include "app/CheckCommand.h"

#include <ostream>

#include "app/LevelListCheck.h"
#include "app/Registration.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"

namespace ra {
namespace {

const char* kUsage = R"(usage: ropearm check [--assets DIR] [FILES...]
Validates scenes, templates, data assets, project.json and scenes/build.json as a run would load
them, without running anything, and reports every broken file with the JSON pointer of each error.
Every build index from 1 to the game manager's LastLevelIndex must be a level scene (one with an
EnemiesHolder).
With no FILES every .json file of the asset folder is checked. A FILE is a path as the shell gives
it (assets/scenes/level2.json, an absolute path) or a name inside the asset folder
(scenes/level2.json); a folder (assets/scenes, scenes) stands for every .json file under it. A file
outside the asset folder is checked with its references resolved against the asset folder. An error
in a file that others use (a template, a data asset) is reported once, under that file.
  --assets DIR   the asset folder (default $RA_ASSETS, else the one the game was built with)
Exit status: 0 when every file is valid, 1 when any is broken or there is nothing to check,
2 for bad arguments.
)";

// Hands back the status, so a caller can report and leave in one return statement.
int usageError(std::ostream& err, const std::string& problem) {
  err << "ropearm check: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  std::string assets;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" counts as an option here and is refused as unknown. After "--" even "--help" is a
    // file name.
    if (optionsEnded || !a.starts_with("-")) {
      files.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (a == "--assets") {
      // An empty folder is refused because an empty `assets` means "not given" further down. The
      // next word is taken whatever it looks like, so "--assets --help" names a folder called
      // "--help"; a repeated option overrides the earlier one.
      if (i + 1 >= args.size() || args[i + 1].empty()) return usageError(err, "--assets needs a folder");
      assets = args[++i];
    } else {
      return usageError(err, "unknown option " + a);
    }
  }
  registerAllTypes();
  if (!assets.empty()) AssetDatabase::instance().setRoot(assets);
  CheckReport report = checkAllAssets(files, {checkLevelList});
  for (const auto& failure : report.failures) err << failure << "\n";
  const std::string files1 = report.checked == 1 ? " file" : " files";
  if (!report.ok()) {
    // When nothing was checked, a "0 of 0" count would tell nothing, so the failures printed above
    // stand alone.
    if (report.checked > 0)
      err << "check: " << report.failures.size() << " of " << report.checked << files1 << " broken\n";
    return 1;
  }
  out << "check: all " << report.checked << files1 << " valid\n";
  return 0;
}

}  // namespace ra
