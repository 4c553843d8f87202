// In the browser the page takes the store's lock (a Web Lock named after the save) before the
// game starts and holds it while the tab lives, since every tab keeps its own copy of the file and
// writes it back whole: a second tab must not write at all. It gets the same failure a second
// process gets natively, so it plays on with its progress in memory and one warning.
#include "platform/store/StoreLock.h"

#include <emscripten.h>

namespace ra {

namespace {

EM_JS(int, pageHoldsStoreLock, (), { return Module["ropearmStoreLockHeld"] ? 1 : 0; });

}  // namespace

Result<StoreLock> StoreLock::take(const std::filesystem::path& file, int) {
  if (!pageHoldsStoreLock())
    return makeError("another tab of the game holds " + file.string() + ".lock (its save is in use there)");
  return StoreLock(0);
}

StoreLock::~StoreLock() = default;

}  // namespace ra
