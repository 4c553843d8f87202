// Validation of data files without running them: each scene, template and data asset is loaded
// into a scratch engine's staging area (nothing is committed, so no component runs) and the
// project settings and build list are read. Every file is checked, so one run names every broken
// file, not only the first.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

/// What a check found: how many files it read and the error lines of each broken one.
struct CheckReport {
  int checked = 0;
  std::vector<std::string> failures;  // one entry per broken file (its error lines)
  bool ok() const { return failures.empty(); }
};

/// A rule of the game between files, run on a file (by asset name) that passed its own checks;
/// its errors are that file's.
using CheckRule = std::function<Result<void>(const std::string& file)>;

/// Checks the given files (asset names, or file system paths: see AssetDatabase::adoptFile; a
/// folder stands for every .json file under it), or every .json file under the root when files is
/// empty, then the rules on each valid one. An error is reported under the checked file it names
/// (a broken data asset once, not with every file that uses it). A root
/// that is missing or holds no data files is a failure, never "all valid".
CheckReport checkAllAssets(const std::vector<std::string>& files, const std::vector<CheckRule>& rules = {});

/// The same, with every failure joined into one error.
Result<void> checkAssets(const std::vector<std::string>& files);

/// Checks one file by asset name, deciding its kind by name (project.json, scenes/build.json) or
/// content ("nodes": scene, "root": template, "type": data asset).
Result<void> checkAsset(const std::string& file);

}  // namespace ra
