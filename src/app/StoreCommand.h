// `ropearm store`: look at and edit the persistent store from a shell, e.g. to set up a save for
// testing a level or to repair one. It uses the same store file the game uses.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ra {

/// Runs `ropearm store list|get KEY|set KEY VALUE|delete KEY [--save PATH]`; `args` are the words
/// after "store". Results go to `out`, messages to `err`. Returns the exit code: 0 done, 1 no such
/// key or the store failed, 2 bad usage or value.
int runStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// What makes a save folder unusable, found before the store is touched: a path the system cannot
/// look at (too long, no search permission) or one that names something other than a folder.
std::optional<std::string> saveFolderProblem(const std::filesystem::path& folder);

}  // namespace ra
