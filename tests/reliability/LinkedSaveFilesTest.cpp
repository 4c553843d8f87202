// A save folder where one of the game's own file names is a symbolic link to a file elsewhere: the
// store and the event files refuse it with the link's name and leave the file it points to as it
// was. The save folder itself may be a link; the game then saves through it as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/EventFile.h"
#include "platform/store/SqliteStore.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

// A torn last line: a run that wrote through the link would cut it off.
const std::string kElsewhere = "{\"kept\":1}\n{\"unfinished";

enum class Opens { Store, Events };

struct Case {
  const char* name;  // the linked name inside the save folder
  Opens opens;
  bool dangling;  // the link points at nothing yet
};

const Case kCases[] = {
    {"store.sqlite", Opens::Store, false},
    {"store.sqlite", Opens::Store, true},
    {"store.sqlite-wal", Opens::Store, false},
    {"store.sqlite-shm", Opens::Store, false},
    {"store.sqlite-journal", Opens::Store, false},
    {"store.sqlite.lock", Opens::Store, false},
    {"analytics-events.jsonl", Opens::Events, false},
    {"social-events.jsonl", Opens::Events, true},
};

// The error of opening the store or appending one event in `folder`, empty when it worked.
std::string openIn(const fs::path& folder, const Case& c) {
  if (c.opens == Opens::Events) {
    Result<void> appended = EventFile(folder / c.name).append({{"n", 1}});
    return appended ? "" : appended.error().message;
  }
  std::string warning;
  auto store = SqliteStore::open(folder, warning);
  if (!store) return store.error().message;
  return (*store)->setInt("Coins", 5) ? "" : (*store)->lastError();
}

TEST(LinkedSaveFilesTest, ALinkAtTheGamesOwnNameIsReportedNotWrittenThrough) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + (c.dangling ? " (dangling)" : ""));
    TempFolder temp;
    const fs::path save = temp.path() / "save";
    const fs::path target = temp.path() / "elsewhere";
    fs::create_directory(save);
    if (!c.dangling) writeBytes(target, kElsewhere);
    fs::create_symlink(target, save / c.name);

    const std::string error = openIn(save, c);
    EXPECT_NE(error.find((save / c.name).string() + " is a symbolic link"), std::string::npos) << error;
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(target)) << "a file was created through the link";
    } else {
      EXPECT_EQ(readBytes(target), kElsewhere);
    }
    EXPECT_TRUE(fs::is_symlink(save / c.name)) << "the link itself is left as it is";
  }
}

// The analytics events of a whole run wait in memory and the link is named once, not per event.
TEST(LinkedSaveFilesTest, AnalyticsNamesALinkedEventsFileOnce) {
  TempFolder temp;
  writeBytes(temp.path() / "elsewhere", kElsewhere);
  fs::create_symlink(temp.path() / "elsewhere", temp.path() / "analytics-events.jsonl");
  Engine engine;
  Analytics& analytics = engine.subsystem<Analytics>();
  analytics.setEventsFile(temp.path() / "analytics-events.jsonl");
  LogCapture log;
  analytics.initialize();
  for (int level = 0; level < 5; ++level) analytics.newProgressionEvent(ProgressionStatus::Complete, "progression01");
  EXPECT_EQ(log.count("analytics-events.jsonl is a symbolic link"), 1);
  EXPECT_EQ(analytics.pendingCount(), 5u);
  EXPECT_EQ(readBytes(temp.path() / "elsewhere"), kElsewhere);
}

TEST(LinkedSaveFilesTest, ALinkedSaveFolderIsUsedAsUsual) {
  TempFolder temp;
  const fs::path real = temp.path() / "real";
  const fs::path save = temp.path() / "save";
  fs::create_directory(real);
  fs::create_directory_symlink(real, save);
  std::string warning;
  {
    auto store = SqliteStore::open(save, warning);
    ASSERT_TRUE(store) << store.error().message;
    ASSERT_TRUE((*store)->setInt("HighestIndex", 4)) << (*store)->lastError();
  }
  ASSERT_TRUE(EventFile(save / "analytics-events.jsonl").append({{"n", 1}}));
  auto again = SqliteStore::open(real, warning);
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ((*again)->getInt("HighestIndex"), 4);
  EXPECT_EQ(readBytes(real / "analytics-events.jsonl"), "{\"n\":1}\n");
}

}  // namespace
}  // namespace ra::test
