// Validation of data files without running them: each scene, template and data asset is loaded
// into a scratch engine's staging area (nothing is committed, so no component runs) and the
// project settings and build list are read, reporting the first file that fails.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

/// Checks the given files (relative to the asset root), or every .json file under the root when
/// files is empty. The error holds the failing file's error lines.
Result<void> checkAssets(const std::vector<std::string>& files);

/// Checks one file, deciding its kind by name (project.json, scenes/build.json) or content
/// ("nodes": scene, "root": template, "type": data asset).
Result<void> checkAsset(const std::string& file);

}  // namespace ra
