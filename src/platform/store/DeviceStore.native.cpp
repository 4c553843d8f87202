/*
 * Opens the SQLite store in the folder and hands it on as a Store, passing a failure through
 * unchanged.
 */
#include "platform/store/DeviceStore.h"

#include "platform/store/SqliteStore.h"

namespace ra {

Result<std::unique_ptr<Store>> openDeviceStore(const std::filesystem::path& folder, std::string& warning) {
  auto store = SqliteStore::open(folder, warning);
  if (!store) return store.error();
  return std::unique_ptr<Store>(std::move(store.value()));
}

}  // namespace ra
