// The asset folder: every scene, template, data asset and the project settings are files under
// one root, named by paths relative to it. Paths that are absolute, use "..", or lead outside the
// root through a symlink are refused, so data can never read other files of the machine. Parsed
// files and data assets are cached for the run: a data asset is one shared object per file.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/data/LoadContext.h"

namespace ra {

struct TypeInfo;
struct ProjectSettings;

class AssetDatabase {
 public:
  static AssetDatabase& instance();

  /// The asset root: set by setRoot, else $RA_ASSETS, else the repository's assets/ folder.
  const std::filesystem::path& root() const { return root_; }
  /// Changes the root and forgets everything cached (tests point this at their fixtures).
  void setRoot(std::filesystem::path root);
  void clearCaches();

  /// The file of a relative asset path, checked to stay inside the root; the error says why not.
  Result<std::filesystem::path> resolve(const std::string& relative) const;
  /// Parsed JSON of a file, cached. A bad path is reported at ctx's current position; a file that
  /// is not valid JSON is reported as "FILE: invalid JSON at line L, column C: ...". Null on error.
  std::shared_ptr<const Json> readJson(const std::string& relative, LoadContext& ctx);

  /// A data asset loaded once per run: the owner, its registered type and the object (a pointer to
  /// that type).
  struct LoadedAsset {
    std::shared_ptr<void> holder;
    const TypeInfo* type = nullptr;
    void* object = nullptr;
  };
  /// Loads (or returns the cached) data asset file {"type": "Name", ...fields}; errors into ctx.
  const LoadedAsset* loadAsset(const std::string& relative, LoadContext& ctx);
  /// File a shared asset came from, or empty.
  std::string pathOf(const std::shared_ptr<const void>& asset) const;

  /// The project settings of this root (assets/project.json), loaded once; null with the errors in
  /// ctx (when given) if the file is missing or wrong.
  const ProjectSettings* project(LoadContext* ctx = nullptr);

  /// Every .json file under the root, relative, sorted.
  std::vector<std::string> listJsonFiles() const;

  /// The asset name of a file named on the command line: its path below the root when it lies
  /// inside it; otherwise the file is read from where it is, under the name given (references
  /// inside it still resolve against the root). Errors when there is no such file.
  Result<std::string> adoptFile(const std::string& fileSystemPath);

 private:
  AssetDatabase();
  /// A file opened on the way to reading it; closed with the object.
  struct OpenFile {
    int fd = -1;
    size_t size = 0;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();
  };
  /// resolve(), opening the file into opened when it is found the short way (else opened stays
  /// closed).
  Result<std::filesystem::path> resolve(const std::string& relative, OpenFile* opened) const;
  /// The canonical file of a relative path when it is a plain file (no symlink) in a folder whose
  /// canonical form is known or can be found, opened when asked; false sends the caller the full
  /// way.
  bool canonicalFile(const std::filesystem::path& relative, std::filesystem::path& full,
                     OpenFile* opened) const;
  /// The whole file (opened already, or opened here) into text; false when it cannot be read.
  static bool readFile(const std::filesystem::path& file, OpenFile& opened, std::string& text);

  std::filesystem::path root_;
  // The root's and the folders' canonical forms (folders by their relative path), worked out once
  // per cache lifetime. Each file is still looked at itself: a file that is a symlink is made
  // canonical whole, so one leaving the root is refused.
  mutable std::filesystem::path canonicalRoot_;
  mutable std::map<std::string, std::filesystem::path> canonicalDirs_;
  std::string readBuffer_;  // the text of the file being parsed
  std::map<std::string, std::shared_ptr<const Json>> json_;
  std::map<std::string, LoadedAsset> assets_;
  std::map<std::weak_ptr<const void>, std::string, std::owner_less<>> assetPaths_;
  std::vector<std::string> loading_;  // asset files being loaded, for cycle errors
  std::shared_ptr<ProjectSettings> project_;
  std::map<std::string, std::filesystem::path> adopted_;  // outside the root, by the name given
};

}  // namespace ra
