/*
 * Collects key-to-reader pairs in one process-wide sorted table, handed out read-only.
 */
#include "platform/store/StoreKeys.h"

namespace ra {
namespace {

std::map<std::string, std::string, std::less<>>& keys() {
  // Built on first use, so registering during static initialisation works in any order.
  static std::map<std::string, std::string, std::less<>> table;
  return table;
}

}  // namespace

void registerStoreKey(std::string_view key, std::string_view reader) {
  keys().emplace(std::string(key), std::string(reader));
}

const std::map<std::string, std::string, std::less<>>& registeredStoreKeys() { return keys(); }

}  // namespace ra
