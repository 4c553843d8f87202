// Where the game keeps its store when no folder is given: the user's data folder, following the
// XDG base directory rules.
#pragma once
#include <filesystem>

#include "platform/core/Result.h"

namespace ra {

/// "$XDG_DATA_HOME/ropearm" when that variable holds an absolute path, else
/// "$HOME/.local/share/ropearm" (HOME, or the account's home when HOME is unset).
/// Fails when no home folder can be found. The folder is not created.
Result<std::filesystem::path> defaultSaveFolder();

}  // namespace ra
