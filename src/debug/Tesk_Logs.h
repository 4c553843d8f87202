// The on-screen log console: every engine log message since the console was created, each with a
// short time stamp, oldest at the top. The newest kMaxEntries entries are kept, so a long session
// neither grows without end nor slows each message down: adding one costs what is kept.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace ra {

class TextElement;

class Tesk_Logs : public Component {
 public:
  /// Entries kept (a message and its stack trace count as two).
  static constexpr size_t kMaxEntries = 500;

  /// Formatted entries, oldest first.
  std::deque<std::string> myLogQueue;
  /// The shown text: the queue's entries joined. Shared by every console and kept across scene
  /// loads, so a new scene's console shows the old history until its own first message.
  static std::string myLog;
  Ref<TextElement> LogText;

  /// Appends "\n [T]: message" (and "\n" + the trace for an exception) and rebuilds myLog.
  void HandleLog(const std::string& logString, const std::string& stackTrace, LogKind type);
  /// The first three characters of the game time in the shortest plain decimal form ("4.7",
  /// "12.", "245"; the whole text when shorter).
  static std::string timeStamp(float seconds);

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  void push(std::string entry);

  int listener_ = 0;
  uint64_t shown_ = 0;
  static uint64_t version_;
};

}  // namespace ra
