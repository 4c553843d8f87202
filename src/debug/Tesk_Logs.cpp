#include "debug/Tesk_Logs.h"

#include <charconv>

#include "platform/core/CharConv.h"
#include "platform/core/Time.h"
#include "platform/ui/TextElement.h"

namespace ra {

std::string Tesk_Logs::myLog;
uint64_t Tesk_Logs::version_ = 1;

std::string Tesk_Logs::timeStamp(float seconds) {
  char buf[64];
  auto [end, ec] = toCharsFixed(buf, buf + sizeof buf, seconds);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::string("?");
  return text.substr(0, 3);
}

void Tesk_Logs::onEnable() {
  // Messages logged while the console is off are never shown, also after it comes back.
  listener_ = Log::addListener(
      [this](const std::string& message, const std::string& trace, LogKind kind) { HandleLog(message, trace, kind); });
}

void Tesk_Logs::onDisable() {
  Log::removeListener(listener_);
  listener_ = 0;
}

void Tesk_Logs::push(std::string entry) {
  myLogQueue.push_back(std::move(entry));
  while (myLogQueue.size() > kMaxEntries) myLogQueue.pop_front();
}

void Tesk_Logs::HandleLog(const std::string& logString, const std::string& stackTrace, LogKind type) {
  push("\n [" + timeStamp(float(time().time)) + "]: " + logString);
  if (type == LogKind::Exception) push("\n" + stackTrace);
  size_t size = 0;
  for (const std::string& e : myLogQueue) size += e.size();
  myLog.clear();
  myLog.reserve(size);
  for (const std::string& e : myLogQueue) myLog += e;
  ++version_;
}

void Tesk_Logs::onFrame() {
  TextElement* text = LogText.get();
  // The text is copied only when it changed; copying it every frame would cost the whole history.
  if (!text || shown_ == version_) return;
  text->text = myLog;
  shown_ = version_;
}

}  // namespace ra
