#include "platform/store/DeviceStore.h"

#include <emscripten.h>

#include "platform/store/PersistedStore.h"
#include "platform/store/SqliteStore.h"

namespace ra {

namespace {

// The page copies the save folder to IndexedDB in one transaction (web/page.js), one copy at a time.
EM_JS(void, persistSaveFolder, (), {
  if (Module["ropearmPersist"]) Module["ropearmPersist"]();
});

}  // namespace

Result<std::unique_ptr<Store>> openDeviceStore(const std::filesystem::path& folder, std::string& warning) {
  auto store = SqliteStore::open(folder, warning);
  if (!store) return store.error();
  return std::unique_ptr<Store>(
      std::make_unique<PersistedStore>(std::move(store.value()), persistSaveFolder));
}

}  // namespace ra
