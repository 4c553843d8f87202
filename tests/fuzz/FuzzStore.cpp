// Store files as a save folder may hold them after any damage or kill: two bytes give the length
// of the main file, two more the length of its -wal, and what follows them both is its -journal.
// Opening must read, roll back, move aside or refuse, and whatever opens must list, write and
// read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

void writeAll(const fs::path& file, const char* bytes, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(size));
}

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "ra-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  if (size < 4) return 0;
  for (const auto& entry : fs::directory_iterator(folder.path)) fs::remove(entry.path());
  const char* bytes = reinterpret_cast<const char*>(data + 4);
  size_t left = size - 4;
  const size_t mainSize = std::min<size_t>(left, static_cast<size_t>(data[0]) << 8 | data[1]);
  left -= mainSize;
  const size_t walSize = std::min<size_t>(left, static_cast<size_t>(data[2]) << 8 | data[3]);
  left -= walSize;
  writeAll(folder.path / "store.sqlite", bytes, mainSize);
  if (walSize > 0) writeAll(folder.path / "store.sqlite-wal", bytes + mainSize, walSize);
  if (left > 0) writeAll(folder.path / "store.sqlite-journal", bytes + mainSize + walSize, left);

  std::string warning;
  auto store = ra::SqliteStore::open(folder.path, warning);
  if (!store) return 0;
  (void)(*store)->list();
  if ((*store)->setInt("fuzz", 7) && (*store)->getInt("fuzz") != 7) __builtin_trap();
  const ra::StoreWrite both[] = {ra::StoreWrite::set("fuzz", 8), ra::StoreWrite::set("fuzz 2", 9)};
  if ((*store)->commit(both) && ((*store)->getInt("fuzz") != 8 || (*store)->getInt("fuzz 2") != 9))
    __builtin_trap();
  return 0;
}
