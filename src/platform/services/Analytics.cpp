#include "platform/services/Analytics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/services/Device.h"

namespace ra {

const char* progressionStatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "Start";
}

Analytics::Analytics(Engine& engine) : engine_(&engine) {
  if (auto p = defaultEventFile("analytics-events.jsonl")) file_.setPath(*p);
}

void Analytics::setEventsFile(std::filesystem::path path) { file_.setPath(std::move(path)); }

void Analytics::initialize() {
  ++initRequests_;
  if (initialized_) return;
  initialized_ = true;
  Log::log("analytics initialised");
  flush();
}

void Analytics::newProgressionEvent(ProgressionStatus status, const std::string& name) {
  pending_.push_back({{"time", EventFile::nowMillis()},
                      {"session", EventFile::sessionId()},
                      {"status", progressionStatusName(status)},
                      {"name", name}});
  if (initialized_) flush();
}

void Analytics::flush() {
  // No file (a run whose save folder cannot be written): the events stay in memory, unlogged,
  // since the store's warning has already said that nothing of this run is saved.
  if (file_.path().empty()) return;
  // In order, stopping at the first failure so a later event never lands before an earlier one.
  while (!pending_.empty()) {
    if (auto r = file_.append(pending_.front()); !r) {
      // Once per reason: a file that stays unwritable (a link at its name) is not worth a line
      // per event.
      if (r.error().message != reported_)
        Log::error("analytics: " + r.error().message + "; " + std::to_string(pending_.size()) +
                   " event(s) kept for the next attempt");
      reported_ = r.error().message;
      return;
    }
    reported_.clear();
    pending_.pop_front();
  }
}

void Analytics::requestTrackingAuthorization(TrackingListener listener, const Object* owner) {
  if (!engine_->subsystem<Device>().isIOS()) {
    Log::warning("analytics: tracking authorisation exists on iOS only; the request is ignored");
    return;
  }
  Answer a{std::move(listener), {}, owner != nullptr};
  if (owner) a.owner = owner->lifeToken();
  answers_.push_back(std::move(a));
}

void Analytics::frameBegin() {
  if (answers_.empty()) return;
  auto due = std::move(answers_);
  answers_.clear();
  for (Answer& a : due) {
    if (a.guarded && a.owner.expired()) continue;
    if (a.listener) a.listener(answer_);
  }
}

}  // namespace ra
