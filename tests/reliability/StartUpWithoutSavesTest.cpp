// A save folder that cannot take the store (read-only, full disk) does not stop the game: it starts,
// plays with progress in memory and says so once. One that a killed first start or a planted link
// left behind is recovered or refused, also with one line saying what was done.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "FailingVfs.h"
#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSystem.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

// Each pass runs one full session over a file system failing in its own way, then checks three
// things: the session starts and keeps a value in memory, exactly one warning or error is logged
// and it names the store file, and the disk holds no saved bytes.
TEST(StartUpWithoutSavesTest, TheGamePlaysInMemoryWithOneWarning) {
  for (const FailingVfs::Mode mode : {FailingVfs::Mode::FullDisk, FailingVfs::Mode::ReadOnlyFolder}) {
    SCOPED_TRACE(mode == FailingVfs::Mode::FullDisk ? "full disk" : "read-only folder");
    TempFolder temp;
    std::vector<std::string> storeLines;  // every warning and error of the run
    // Plain log lines are dropped, so the count checked below is of warnings and errors alone. The
    // lambda writes to this pass's vector by reference and so must be removed before that vector
    // goes out of scope.
    const int listener = Log::addListener([&](const std::string& message, const std::string&, LogKind kind) {
      if (kind != LogKind::Log) storeLines.push_back(message);  // the event files must not add theirs
    });
    {
      // Declared before the session, so it is destroyed after it: whatever the session still does
      // to its store while closing meets the same failures.
      FailingVfs vfs(mode);
      RunOptions options;
      options.quiet = true;
      options.savePath = (temp.path() / "save").string();
      options.frames = 30;
      GameSession session(options);
      const Result<void> started = session.start();
      ASSERT_TRUE(started) << started.error().message;
      while (!session.finished()) session.frame();
      StoreSystem& store = session.engine().subsystem<StoreSystem>();
      store.setInt("HighestIndex", 3);
      EXPECT_EQ(store.getInt("HighestIndex"), 3);
    }
    // Removed after the block above has destroyed the session, so a second complaint made while
    // shutting down would also be counted.
    Log::removeListener(listener);
    ASSERT_EQ(storeLines.size(), 1u) << (storeLines.empty() ? "no warning" : storeLines.back());
    EXPECT_NE(storeLines[0].find("progress is kept in memory only"), std::string::npos) << storeLines[0];
    EXPECT_NE(storeLines[0].find((temp.path() / "save" / "store.sqlite").string()), std::string::npos)
        << storeLines[0];
    const fs::path file = temp.path() / "save" / "store.sqlite";
    // A missing file and an empty one both pass, since a file may be created before the first
    // write to it fails.
    EXPECT_TRUE(!fs::exists(file) || fs::file_size(file) == 0) << "nothing was saved";
  }
}

// One state of the save folder before a start. `make` receives the folder already created and
// empty.
struct LeftBehind {
  const char* what;
  std::function<void(const fs::path& save)> make;
  const char* says;  // in the one line the start logs
  bool saved;        // the run's progress reaches the store file
};

const LeftBehind kLeftBehind[] = {
    {"a first start killed inside its switch to WAL",
     [](const fs::path& save) {
       // The death has to be a real process exit, so a child does it: its files stay on disk as
       // they were at that moment while the test process lives on.
       const pid_t child = fork();
       if (child == 0) {
         FailingVfs vfs(FailingVfs::Mode::DieBeforeDeletingJournal);
         std::string warning;
         (void)SqliteStore::open(save, warning);
         // Reached only if the open returned instead of ending the process. Status 3 tells that
         // apart from the expected 0, and _exit skips the exit handlers and buffered output copied
         // from the parent.
         _exit(3);
       }
       int status = 0;
       waitpid(child, &status, 0);
       ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
     },
     "store.sqlite-journal, was undone", true},
    {"a link at the store's name",
     [](const fs::path& save) {
       // The target is the file the test writes beside the save folder before calling this, so a
       // write through the link would change its bytes.
       fs::create_symlink(save.parent_path() / "elsewhere", save / "store.sqlite");
     },
     "store.sqlite is a symbolic link", false},
};

TEST(StartUpWithoutSavesTest, AKilledOrLinkedSaveIsRecoveredOrRefusedWithOneLine) {
  for (const LeftBehind& c : kLeftBehind) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const fs::path save = temp.path() / "save";
    fs::create_directory(save);
    writeBytes(temp.path() / "elsewhere", "not the game's");
    c.make(save);
    std::vector<std::string> lines;
    // Listening begins after the folder is prepared, so only what the session logs is counted.
    const int listener = Log::addListener([&](const std::string& message, const std::string&, LogKind kind) {
      if (kind != LogKind::Log) lines.push_back(message);
    });
    {
      RunOptions options;
      options.quiet = true;
      options.savePath = save.string();
      options.frames = 30;
      GameSession session(options);
      const Result<void> started = session.start();
      ASSERT_TRUE(started) << started.error().message;
      while (!session.finished()) session.frame();
      // Set as the last act before the session is destroyed; the check below reads it back through
      // a newly opened store.
      session.engine().subsystem<StoreSystem>().setInt("HighestIndex", 3);
    }
    Log::removeListener(listener);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "nothing said" : lines.back());
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    EXPECT_EQ(readBytes(temp.path() / "elsewhere"), "not the game's");
    std::string warning;
    // A refused folder still holds the link, so that row opens a new folder instead and expects
    // the default of -1.
    auto reopened = SqliteStore::open(c.saved ? save : temp.path() / "fresh", warning);
    ASSERT_TRUE(reopened) << reopened.error().message;
    EXPECT_EQ((*reopened)->getInt("HighestIndex", -1), c.saved ? 3 : -1);
  }
}

}  // namespace
}  // namespace ra::test
