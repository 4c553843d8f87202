// Output files over every kind of target: a regular file is replaced whole or not at all, a FIFO
// or a device is written as it is, a link leads to its target, a folder is refused, and no failure
// leaves a temporary file behind or passes for success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/core/OutputFile.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

const std::string kBytes = "{\"nodes\": []}\n";

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

bool isLink(const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); }

// Reads a FIFO to its end on a thread of its own, since opening one for writing waits for a reader.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& fifo)
      : fifo_(fifo), thread_([this, fifo] {
          int fd = ::open(fifo.c_str(), O_RDONLY);
          char b[4096];
          for (ssize_t n; fd >= 0 && (n = ::read(fd, b, sizeof b)) > 0;) got_.append(b, size_t(n));
          if (fd >= 0) ::close(fd);
        }) {}
  ~FifoReader() {
    if (!thread_.joinable()) return;
    ::close(::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK));  // a reader still waiting for a writer
    thread_.join();
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  std::string finish() {
    thread_.join();
    return got_;
  }

 private:
  fs::path fifo_;
  std::string got_;
  std::thread thread_;
};

// A folder that refuses new files: a read-only one, or for root (whom permissions do not stop)
// sysfs, which refuses them to everyone.
fs::path refusingFolder(const fs::path& dir) {
  if (::geteuid() == 0) return "/sys";
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  return dir / "locked";
}

// Files may grow to `bytes` only while alive (a disk that fills up mid-write), for root as well.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  sighandler_t oldSignal_{};
};

struct Target {
  fs::path target;                          // what the writer is given
  fs::path lands;                           // where the bytes must be found (empty: nowhere to look)
  std::set<std::string> leaves;             // every name left in the test folder
  std::shared_ptr<FifoReader> reader = {};  // what a FIFO's reader must get
};

struct Case {
  const char* name;
  std::function<Target(const fs::path& dir)> setup;
  std::optional<bool> checkPasses;  // checkOutputFile, before anything is written (none: either)
  std::string error;                // of the write; empty: it succeeds
};

TEST(OutputFile, EveryKindOfTargetIsWrittenOrRefusedByItsRule) {
  const Case cases[] = {
      {"missing",
       [](const fs::path& d) {
         return Target{d / "out.json", d / "out.json", {"out.json"}};
       },
       true, ""},
      {"regular file",
       [](const fs::path& d) {
         writeBytes(d / "out.json", "old");
         return Target{d / "out.json", d / "out.json", {"out.json"}};
       },
       true, ""},
      {"symlink to a regular file",
       [](const fs::path& d) {
         writeBytes(d / "real.json", "old");
         fs::create_symlink("real.json", d / "link.json");
         return Target{d / "link.json", d / "real.json", {"link.json", "real.json"}};
       },
       true, ""},
      {"dangling symlink",
       [](const fs::path& d) {
         fs::create_symlink(d / "made.json", d / "link.json");
         return Target{d / "link.json", d / "made.json", {"link.json", "made.json"}};
       },
       true, ""},
      {"symlink to /dev/null",
       [](const fs::path& d) {
         fs::create_symlink("/dev/null", d / "null");
         return Target{d / "null", {}, {"null"}};
       },
       true, ""},
      {"FIFO",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe").c_str(), 0600);
         return Target{d / "pipe", {}, {"pipe"}, std::make_shared<FifoReader>(d / "pipe")};
       },
       true, ""},
      {"/dev/null",
       [](const fs::path&) {
         return Target{"/dev/null", {}, {}};
       },
       true, ""},
      {"folder",
       [](const fs::path& d) {
         fs::create_directory(d / "out.json");
         return Target{d / "out.json", {}, {"out.json"}};
       },
       false, "is a folder"},
      {"symlink to a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "sub");
         fs::create_symlink("sub", d / "link");
         return Target{d / "link", {}, {"link", "sub"}};
       },
       false, "(a link to " /* the message names the folder it led to */},
      {"full device",
       [](const fs::path&) {
         return Target{"/dev/full", {}, {}};
       },
       true, "/dev/full: write failed: No space left on device"},
      {"missing folder",
       [](const fs::path& d) {
         return Target{d / "none" / "out.json", {}, {}};
       },
       false, "No such file or directory"},
      {"folder that refuses new files",
       [](const fs::path& d) {
         fs::path folder = refusingFolder(d);
         return Target{folder / "out.json",
                       {},
                       folder.parent_path() == d ? std::set<std::string>{"locked"} : std::set<std::string>{}};
       },
       // Permissions do not tell root whether sysfs refuses (read-only mounts do): the write finds out.
       ::geteuid() == 0 ? std::nullopt : std::optional(false), "cannot create a file in the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    Target s = c.setup(dir.path());
    auto check = checkOutputFile(s.target);
    EXPECT_EQ(check.ok(), c.checkPasses.value_or(check.ok())) << (check.ok() ? "" : check.error().message);
    const bool link = isLink(s.target), device = fs::is_character_file(s.target),
               fifo = fs::is_fifo(s.target);
    auto r = writeOutputFile(s.target, kBytes);
    if (c.error.empty()) {
      EXPECT_TRUE(r.ok()) << r.error().message;
      if (!s.lands.empty()) {
        EXPECT_EQ(readBytes(s.lands), kBytes);
      }
      if (s.reader) {
        EXPECT_EQ(s.reader->finish(), kBytes);
      }
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_NE(r.error().message.find(s.target.string()), std::string::npos) << r.error().message;
      EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
    }
    EXPECT_EQ(namesIn(dir.path()), s.leaves);  // no temporary file left, nothing else made
    EXPECT_EQ(isLink(s.target), link);
    EXPECT_EQ(fs::is_character_file(s.target), device);
    EXPECT_EQ(fs::is_fifo(s.target), fifo);
    if (fs::exists(dir.path() / "locked")) fs::permissions(dir.path() / "locked", fs::perms::owner_all);
  }
}

TEST(OutputFile, ALinkStaysALinkAndAReplacedFileKeepsItsPermissions) {
  test::TempFolder dir;
  writeBytes(dir.path() / "real.json", "old");
  fs::permissions(dir.path() / "real.json",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.json", dir.path() / "link.json");
  ASSERT_TRUE(writeOutputFile(dir.path() / "link.json", kBytes).ok());
  EXPECT_TRUE(isLink(dir.path() / "link.json"));
  EXPECT_EQ(fs::status(dir.path() / "real.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// /dev/stdout is the process's own descriptor: on a pipe its link reads "pipe:[...]", which names
// no file, and a file the shell appends to (>>) must be appended to, not replaced.
TEST(OutputFile, StdoutIsWrittenThroughItsDescriptorPipedOrAppendedTo) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const fs::path piped = "/proc/self/fd/" + std::to_string(fds[1]);
  EXPECT_TRUE(checkOutputFile(piped).ok());
  auto r = writeOutputFile(piped, kBytes);
  EXPECT_TRUE(r.ok()) << r.error().message;
  ::close(fds[1]);
  std::string got(256, '\0');
  got.resize(size_t(std::max<ssize_t>(0, ::read(fds[0], got.data(), got.size()))));
  ::close(fds[0]);
  EXPECT_EQ(got, kBytes);

  test::TempFolder dir;
  const fs::path file = dir.path() / "all.json";
  writeBytes(file, "earlier\n");
  const int appending = ::open(file.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appending, 0);
  r = writeOutputFile("/dev/fd/" + std::to_string(appending), kBytes);
  EXPECT_TRUE(r.ok()) << r.error().message;
  ::close(appending);
  EXPECT_EQ(readBytes(file), "earlier\n" + kBytes);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"all.json"});
}

TEST(OutputFile, AWriteThatRunsOutOfRoomLeavesTheOldFileWholeAndNoTemporary) {
  test::TempFolder dir;
  const fs::path file = dir.path() / "out.wav";
  writeBytes(file, "the old sound");
  Result<void> r;
  {
    FileSizeLimit limit(1024);
    r = writeOutputFile(file, std::string(1 << 16, 'x'));
  }
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find(file.string() + ": write failed: File too large"), std::string::npos)
      << r.error().message;
  EXPECT_EQ(readBytes(file), "the old sound");
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"out.wav"});
}

// The log's stream: opened once, a regular file written in place, every failed write reported.
TEST(OutputStream, WritesInPlaceFollowsLinksAndReportsEveryFailedWrite) {
  test::TempFolder dir;
  writeBytes(dir.path() / "log.txt", "old run\n");
  fs::create_symlink("log.txt", dir.path() / "link.txt");
  {
    auto s = OutputStream::open(dir.path() / "link.txt");
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_TRUE(s->write("one\n").ok());
    EXPECT_EQ(readBytes(dir.path() / "log.txt"), "one\n");  // there while the run goes
    EXPECT_TRUE(s->write("two\n").ok());
    EXPECT_TRUE(s->close().ok());
  }
  EXPECT_TRUE(isLink(dir.path() / "link.txt"));
  {
    auto s = OutputStream::open(dir.path() / "log.txt", OutputStream::Mode::Append);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s->write("three\n").ok());
  }
  EXPECT_EQ(readBytes(dir.path() / "log.txt"), "one\ntwo\nthree\n");

  auto full = OutputStream::open("/dev/full");
  ASSERT_TRUE(full.ok()) << full.error().message;
  auto w = full->write("a line\n");
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error().message, "/dev/full: write failed: No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  auto folder = OutputStream::open(dir.path());
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().message.find("is a folder"), std::string::npos);

  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FifoReader reader(fifo);
  {
    auto s = OutputStream::open(fifo);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s->write("piped\n").ok());
  }
  EXPECT_EQ(reader.finish(), "piped\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(OutputStream, AReaderThatGoesAwayIsAWriteErrorNotASignal) {
  test::TempFolder dir;
  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread reader([&] { ::close(::open(fifo.c_str(), O_RDONLY)); });
  auto s = OutputStream::open(fifo);
  reader.join();
  ASSERT_TRUE(s.ok());
  auto w = s->write("nobody reads this\n");
  ASSERT_FALSE(w.ok());
  EXPECT_NE(w.error().message.find("Broken pipe"), std::string::npos) << w.error().message;
}

}  // namespace
}  // namespace ra
