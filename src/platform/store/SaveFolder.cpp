/*
 * Works out the save folder's path, trying the environment first and the user's account entry
 * last.
 */
#include "platform/store/SaveFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ra {

namespace fs = std::filesystem;

Result<fs::path> defaultSaveFolder() {
  // The base directory rules say a relative XDG_DATA_HOME is to be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "ropearm";
  std::string home;
  // An empty HOME counts as unset and falls through to the account entry; HOME=/home/a gives
  // /home/a/.local/share/ropearm.
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) {
    home = account->pw_dir;
  }
  // Also catches an account entry whose directory is an empty string.
  if (home.empty()) {
    return makeError("cannot find a save folder: neither XDG_DATA_HOME nor HOME is set");
  }
  return fs::path(home) / ".local" / "share" / "ropearm";
}

}  // namespace ra
