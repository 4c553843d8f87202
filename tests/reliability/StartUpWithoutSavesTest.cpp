// A save folder that cannot take the store (read-only, full disk) does not stop the game: it starts,
// plays with progress in memory and says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "FailingVfs.h"
#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "platform/core/Log.h"
#include "platform/store/StoreSystem.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

TEST(StartUpWithoutSavesTest, TheGamePlaysInMemoryWithOneWarning) {
  for (const FailingVfs::Mode mode : {FailingVfs::Mode::FullDisk, FailingVfs::Mode::ReadOnlyFolder}) {
    SCOPED_TRACE(mode == FailingVfs::Mode::FullDisk ? "full disk" : "read-only folder");
    TempFolder temp;
    std::vector<std::string> storeLines;  // every warning and error of the run
    const int listener = Log::addListener([&](const std::string& message, const std::string&, LogKind kind) {
      if (kind != LogKind::Log) storeLines.push_back(message);  // the event files must not add theirs
    });
    {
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
    Log::removeListener(listener);
    ASSERT_EQ(storeLines.size(), 1u) << (storeLines.empty() ? "no warning" : storeLines.back());
    EXPECT_NE(storeLines[0].find("progress is kept in memory only"), std::string::npos) << storeLines[0];
    EXPECT_NE(storeLines[0].find((temp.path() / "save" / "store.sqlite").string()), std::string::npos)
        << storeLines[0];
    const fs::path file = temp.path() / "save" / "store.sqlite";
    EXPECT_TRUE(!fs::exists(file) || fs::file_size(file) == 0) << "nothing was saved";
  }
}

}  // namespace
}  // namespace ra::test
