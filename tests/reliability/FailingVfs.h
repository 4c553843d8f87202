// A file layer under SQLite that fails the way a full disk or a read-only folder does, for tests
// that run as root (where permissions do not stop anything) or have no small file system at hand;
// that fails one chosen write; or that ends the process at one chosen change of a file, as a kill
// would (in a forked child). While a FailingVfs lives it is SQLite's default; every call it does
// not fail goes to the real one.
#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace ra::test {

class FailingVfs {
 public:
  enum class Mode {
    FullDisk,                  ///< every write fails with SQLITE_FULL
    ReadOnlyFolder,            ///< a file that does not exist yet cannot be created
    FailNthWrite,              ///< the n-th write fails with SQLITE_IOERR_WRITE, every other one succeeds
    DieAtNthChange,            ///< the process exits just before the n-th write, truncate, sync or delete
    DieBeforeDeletingJournal,  ///< the process exits instead of deleting a -journal
  };

  explicit FailingVfs(Mode mode, int n = 0) {
    mode_ = mode;
    n_ = n;
    count_ = 0;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "failing-test-vfs";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &open;
    vfs_.xDelete = &deleteFile;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  /// Writes (FailNthWrite) or changes (DieAtNthChange) seen so far.
  static int count() { return count_; }
  /// Starts counting again from here, failing or dying at the n-th (0: never).
  static void arm(int n) {
    n_ = n;
    count_ = 0;
  }

 private:
  struct File {
    // Must stay first, since SQLite's sqlite3_file pointer is cast to File.
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
    // real open succeeds.
    file->base.pMethods = nullptr;
    // Existing files still open, and so do temporary files, for which SQLite passes a null name.
    if (mode_ == Mode::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && name && ::access(name, F_OK) != 0)
      return SQLITE_CANTOPEN;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    return rc;
  }

  // The exit a kill would be: no destructors, no flushing, nothing more reaches the disk.
  static void countChange() {
    if (mode_ == Mode::DieAtNthChange && ++count_ == n_) _exit(0);
  }

  static int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
    countChange();
    if (mode_ == Mode::DieBeforeDeletingJournal && name && std::strstr(name, "-journal")) _exit(0);
    return real_->xDelete(real_, name, syncDir);
  }

  static int close(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
  static int read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return inner(f)->pMethods->xRead(inner(f), out, n, at);
  }
  static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    if (mode_ == Mode::FullDisk) return SQLITE_FULL;
    if (mode_ == Mode::FailNthWrite && ++count_ == n_) return SQLITE_IOERR_WRITE;
    countChange();
    return inner(f)->pMethods->xWrite(inner(f), data, n, at);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    countChange();
    return inner(f)->pMethods->xTruncate(inner(f), size);
  }
  static int sync(sqlite3_file* f, int flags) {
    countChange();
    return inner(f)->pMethods->xSync(inner(f), flags);
  }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
  }
  static int lock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
  static int unlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
  static int checkReservedLock(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
  }
  static int fileControl(sqlite3_file* f, int op, void* arg) {
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
  }
  static int sectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
  static int deviceCharacteristics(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
  }
  static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
  }
  static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
  }
  static void shmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
  static int shmUnmap(sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); }
  static int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return inner(f)->pMethods->xFetch(inner(f), at, n, out);
  }
  static int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return inner(f)->pMethods->xUnfetch(inner(f), at, p);
  }

  // Entries are positional and must follow the order of sqlite3_io_methods; version 3 tells SQLite
  // that the shared-memory calls and fetch/unfetch exist.
  static constexpr sqlite3_io_methods kMethods = {
      3,         &close,  &read,   &write,      &truncate,    &sync,      &fileSize,   &lock,
      &unlock,   &checkReservedLock, &fileControl, &sectorSize, &deviceCharacteristics, &shmMap,
      &shmLock,  &shmBarrier, &shmUnmap, &fetch, &unfetch};

  static inline Mode mode_ = Mode::FullDisk;
  static inline int n_ = 0;
  static inline int count_ = 0;
  static inline sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace ra::test
