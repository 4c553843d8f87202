// Data files as `check` and a run read them: the first byte picks the file (a scene, template or
// data asset by content, the project settings or the build list), the rest is its text. Any
// text must give a valid asset or a load error, never a crash, hang or sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Registration.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"scenes/fuzz.json", "project.json", "scenes/build.json"};

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A private copy of the shipped assets, so a fuzzed file never lands in the tree.
struct Assets {
  fs::path root;
  std::string project, build;
  Assets() {
    std::string pattern = (fs::temp_directory_path() / "ra-fuzz-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    fs::copy(RA_ASSETS_DIR, root, fs::copy_options::recursive);
    project = readAll(root / "project.json");
    build = readAll(root / "scenes/build.json");
    ra::Log::setStdout(false);
    ra::registerAllTypes();
    ra::AssetDatabase::instance().setRoot(root);
  }
  ~Assets() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Assets assets;
  if (size == 0) return 0;
  const std::string file = kFiles[data[0] % std::size(kFiles)];
  writeAll(assets.root / file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  ra::AssetDatabase::instance().clearCaches();
  (void)ra::checkAsset(file);
  writeAll(assets.root / "project.json", assets.project);
  writeAll(assets.root / "scenes/build.json", assets.build);
  return 0;
}
