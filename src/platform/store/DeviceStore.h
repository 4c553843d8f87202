// The store of the device's save folder, as the game opens it: the SQLite file natively; in the
// browser the same file in the page's file system, copied to the browser's storage after every
// successful write (PersistedStore), so progress survives closing the tab and the browser.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/store/Store.h"

namespace ra {

/// As SqliteStore::open: `warning` is set when a damaged file was moved aside.
Result<std::unique_ptr<Store>> openDeviceStore(const std::filesystem::path& folder, std::string& warning);

}  // namespace ra
