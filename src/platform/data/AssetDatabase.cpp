/*
 * Turns asset-relative paths into parsed JSON, built data assets and project settings, and keeps
 * each result until the caches are cleared. A request for an asset goes through the JSON cache,
 * then path checking, then one read of the file, and the object is filled from its registered
 * type. Only successes are cached, so a failed load is tried again on the next request. Paths
 * outside the root are refused unless adoptFile has registered them first.
 */
#include "platform/data/AssetDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/data/NameSuggestions.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Registry.h"
#include "platform/data/StrictJson.h"
#include "platform/data/TypeBuilder.h"

#ifndef RA_DEFAULT_ASSETS
#define RA_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace ra {

AssetDatabase& AssetDatabase::instance() {
  static AssetDatabase db;
  return db;
}

// RA_ASSETS set to an empty string counts as unset, so the compiled-in default is used.
AssetDatabase::AssetDatabase() {
  const char* env = std::getenv("RA_ASSETS");
  root_ = env && *env ? fs::path(env) : fs::path(RA_DEFAULT_ASSETS);
}

// Adopted files go too, because adoptFile decided between inside and outside by comparing with the
// old root.
void AssetDatabase::setRoot(fs::path root) {
  root_ = std::move(root);
  adopted_.clear();
  clearCaches();
}

// Adopted paths survive this, so those files can still be read afterwards. The canonical folder
// forms must go with the contents: a folder symlink pointed elsewhere is noticed only once they
// are rebuilt. Pointers returned by loadAsset and project must not be used after this call.
void AssetDatabase::clearCaches() {
  canonicalRoot_.clear();
  canonicalDirs_.clear();
  json_.clear();
  assets_.clear();
  assetPaths_.clear();
  loading_.clear();
  project_.reset();
}

AssetDatabase::OpenFile::~OpenFile() {
  if (fd >= 0) ::close(fd);
}

Result<fs::path> AssetDatabase::resolve(const std::string& relative) const {
  return resolve(relative, nullptr);
}

// On success full is canonical and below the root. When opened is given it may still come back
// without a descriptor, because only the fast way through canonicalFile opens the file; readFile
// then opens it by path.
Result<fs::path> AssetDatabase::resolve(const std::string& relative, OpenFile* opened) const {
  auto quoted = "the path \"" + relative + "\"";
  if (relative.empty()) return makeError("expected a file path relative to the assets folder");
  // The system calls would stop at a NUL and open a different file than the one checked.
  if (relative.find('\0') != std::string::npos) return makeError(quoted + " contains a NUL character");
  fs::path p(relative);
  if (p.is_absolute() || relative.front() == '/' || relative.find('\\') != std::string::npos)
    return makeError(quoted + " is absolute; paths are relative to the assets folder");
  // Judged per component and before any lookup: "a..b.json" passes, while "levels/../x.json" is
  // refused even though it would end inside the root.
  for (const auto& part : p)
    if (part == "..") return makeError(quoted + " leaves the assets folder");
  std::error_code ec;
  if (canonicalRoot_.empty()) canonicalRoot_ = fs::weakly_canonical(root_, ec);
  const fs::path& base = canonicalRoot_;
  fs::path full;
  bool regular = canonicalFile(p, full, opened);
  if (!regular) {
    // weakly_canonical accepts a missing file, so a misspelt name gets past this point and
    // receives the clearer "no file" message below.
    full = fs::weakly_canonical(root_ / p, ec);
    if (ec) return makeError(quoted + " cannot be read: " + ec.message());
  }
  // Compare whole components: the canonical file must sit below the canonical root (symlinks that
  // point outside are refused here).
  auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  // With root /a/assets, the file /a/assets/x.json uses up all of base and passes, while
  // /a/assets2/x.json differs at the last component and is refused, which a plain string prefix
  // test would let through. The second condition allows a root that ends in a slash, whose last
  // component is empty.
  if (rootEnd != base.end() && !(std::next(rootEnd) == base.end() && rootEnd->empty()))
    return makeError(quoted + " leaves the assets folder");
  if (!regular && !fs::is_regular_file(full, ec))
    return makeError("no file \"" + relative + "\" in the assets folder");
  return full;
}

// False means only that the fast way does not apply, not that the file is missing; full and opened
// are then left untouched.
bool AssetDatabase::canonicalFile(const fs::path& relative, fs::path& full, OpenFile* opened) const {
  // The common case, a plain file in a folder already seen: the folder's canonical form plus the
  // name equals the file's own when the file itself is no symlink, found by one lstat (or the
  // open that reads it) instead of a readlink per component. Anything else takes the full way.
  fs::path name = relative.filename();
  if (name.empty() || name == "." || name == "..") return false;
  fs::path folder = relative.parent_path();
  auto dir = canonicalDirs_.find(folder.native());
  if (dir == canonicalDirs_.end()) {
    std::error_code ec;
    fs::path canonical = fs::canonical(root_ / folder, ec);
    // A folder that cannot be resolved is not remembered, so one created later is found without
    // clearing the caches.
    if (ec) return false;
    dir = canonicalDirs_.emplace(folder.native(), std::move(canonical)).first;
  }
  fs::path file = dir->second / name;
  if (opened) {
    // No symlink is followed, and nothing that is not a file is waited on.
    OpenFile f;
    f.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    // fstat asks the open descriptor rather than the name, so the type and size belong to the very
    // file that will be read. On failure the destructor of f closes the descriptor.
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    f.size = size_t(st.st_size);
    // Hands the descriptor to the caller; f takes the old value and closes it if it was open.
    std::swap(opened->fd, f.fd);
    opened->size = f.size;
  } else {
    std::error_code ec;
    // symlink_status does not follow links, so a symlinked file fails here and resolve checks
    // where it really leads.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
  }
  full = std::move(file);
  return true;
}

bool AssetDatabase::readFile(const fs::path& file, OpenFile& opened, std::string& text) {
  // In one go into a buffer kept between files: no stream buffer, and no fresh allocation of a
  // file's size for every file of a level.
  if (opened.fd < 0) {
    opened.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (opened.fd < 0 || ::fstat(opened.fd, &st) != 0) return false;
    opened.size = size_t(st.st_size);
  }
  // The size is fixed here: an empty file skips the loop and succeeds with empty text, and bytes
  // appended later are not read.
  text.resize(opened.size);
  for (size_t at = 0; at < text.size();) {
    // read may return less than asked: for 10000 bytes with 4096 delivered, the next turn asks for
    // 5904 at offset 4096.
    ssize_t n = ::read(opened.fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // a file that got shorter while read is not read
    at += size_t(n);
  }
  return true;
}

std::shared_ptr<const Json> AssetDatabase::readJson(const std::string& relative, LoadContext& ctx) {
  if (auto it = json_.find(relative); it != json_.end()) return it->second;
  auto adopted = adopted_.find(relative);
  OpenFile opened;
  // An adopted path skips resolve, which would refuse it for being absolute or outside the root.
  auto file = adopted != adopted_.end() ? Result<fs::path>(adopted->second) : resolve(relative, &opened);
  if (!file) {
    ctx.fail(file.error().message);
    return nullptr;
  }
  if (!readFile(*file, opened, readBuffer_)) {
    ctx.fail("the file \"" + relative + "\" cannot be read");
    return nullptr;
  }
  auto json = parseStrictJson(readBuffer_, relative);
  if (!json) {
    ctx.addError(json.error().message);
    return nullptr;
  }
  auto shared = std::make_shared<const Json>(std::move(*json));
  json_[relative] = shared;
  return shared;
}

static std::string chainText(const std::vector<std::string>& chain, const std::string& last) {
  std::string s;
  for (const auto& c : chain) s += c + " -> ";
  return s + last;
}

// Returns the cached asset, or builds it and caches it only if no error was recorded. Errors are
// gathered in a context of the asset's own, then copied to ctx, so that earlier errors in ctx do
// not make this asset fail.
const AssetDatabase::LoadedAsset* AssetDatabase::loadAsset(const std::string& relative, LoadContext& ctx) {
  if (auto it = assets_.find(relative); it != assets_.end()) return &it->second;
  if (std::find(loading_.begin(), loading_.end(), relative) != loading_.end()) {
    auto from = std::find(loading_.begin(), loading_.end(), relative);
    // The chain starts at the first occurrence, not at the outermost load: with a, b, c loading
    // and c asking for b, the text is "b -> c -> b".
    ctx.fail("cyclic asset reference: " + chainText({from, loading_.end()}, relative));
    return nullptr;
  }
  auto json = readJson(relative, ctx);
  if (!json) return nullptr;
  LoadContext sub(relative);
  const Json& j = *json;
  const TypeInfo* info = nullptr;
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    sub.fail("expected a data asset {\"type\": \"Name\", ...fields}");
  } else {
    info = Registry::instance().find(j["type"].get<std::string>());
    PointerScope at(sub, "type");
    if (!info || info->kind != TypeInfo::Kind::Asset || !info->createRaw) {
      const std::string name = j["type"].get<std::string>();
      sub.fail("unknown data asset type \"" + name + "\"" +
               suggestType(name, [](const TypeInfo& t) { return t.kind == TypeInfo::Kind::Asset; }));
      // A type of another kind may have been found; clearing info keeps it from being created
      // below.
      info = nullptr;
    }
  }
  LoadedAsset a;
  if (info) {
    void* raw = info->createRaw();
    // The holder owns the object before any field is read, so a failed load destroys it through
    // destroyRaw.
    a = {std::shared_ptr<void>(raw, info->destroyRaw), info, raw};
    // The path stays listed while the fields are read, so a nested request for the same asset is
    // reported as a cycle instead of recursing without end.
    loading_.push_back(relative);
    codec::readObject(*info, raw, j, sub, "type");
    loading_.pop_back();
    // Must run before the ok() test so that errors found while resolving also reject the asset.
    sub.resolveDeferred();
  }
  if (!sub.ok()) {
    for (const auto& e : sub.errors()) ctx.addError(e);
    return nullptr;
  }
  // Must come before the move below, which empties a.holder. The weak key does not keep the asset
  // alive.
  assetPaths_[std::weak_ptr<const void>(a.holder)] = relative;
  return &(assets_[relative] = std::move(a));
}

std::string AssetDatabase::pathOf(const std::shared_ptr<const void>& asset) const {
  auto it = assetPaths_.find(std::weak_ptr<const void>(asset));
  return it == assetPaths_.end() ? std::string() : it->second;
}

// A null ctx makes a failure silent apart from the null result.
const ProjectSettings* AssetDatabase::project(LoadContext* ctx) {
  if (project_) return project_.get();
  auto s = ProjectSettings::load();
  if (!s) {
    if (ctx) ctx->addError(s.error().message);
    return nullptr;
  }
  project_ = std::make_shared<ProjectSettings>(std::move(s.value()));
  return project_.get();
}

// Paths are relative to the root with forward slashes, and sorted because directory order is
// unspecified. A root that cannot be opened gives an empty list.
std::vector<std::string> AssetDatabase::listJsonFiles() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      out.push_back(fs::relative(it->path(), root_, ec).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Returns the name to pass to readJson. With root /a/assets, /a/assets/levels/1.json becomes
// "levels/1.json" and shares its cache entry with ordinary requests.
Result<std::string> AssetDatabase::adoptFile(const std::string& fileSystemPath) {
  std::error_code ec;
  if (fileSystemPath.empty() || !fs::is_regular_file(fileSystemPath, ec))
    return makeError("no file \"" + fileSystemPath + "\"");
  fs::path full = fs::weakly_canonical(fileSystemPath, ec);
  fs::path base = fs::weakly_canonical(root_, ec);
  if (ec) return makeError("the file \"" + fileSystemPath + "\" cannot be looked at: " + ec.message());
  auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (rootEnd == base.end() || (std::next(rootEnd) == base.end() && rootEnd->empty())) {
    fs::path inside;
    for (; fullIt != full.end(); ++fullIt) inside /= *fullIt;
    return inside.generic_string();
  }
  // A file outside the root keeps the caller's spelling as its key, so readJson must be given
  // exactly the returned string.
  adopted_[fileSystemPath] = full;
  return fileSystemPath;
}

}  // namespace ra
