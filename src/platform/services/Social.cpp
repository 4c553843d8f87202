#include "platform/services/Social.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace ra {

Social::Social(Engine&) {
  if (auto p = defaultEventFile("social-events.jsonl")) file_.setPath(*p);
}

void Social::setEventsFile(std::filesystem::path path) { file_.setPath(std::move(path)); }

void Social::initialize(std::function<void()> onInitialized) {
  if (onInitialized) callbacks_.push_back(std::move(onInitialized));
  initializing_ = true;
}

void Social::frameBegin() {
  if (!initializing_) return;
  initializing_ = false;
  if (!initialized_) Log::log("social SDK initialised");
  initialized_ = true;
  auto due = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : due) cb();
}

void Social::activateApp() {
  if (!initialized_) {
    // The real SDK drops this too; say so instead of pretending it was recorded.
    Log::warning("social SDK: app activation before initialisation is not recorded");
    return;
  }
  if (file_.path().empty()) {  // nothing of this run is saved (see Analytics::flush)
    ++activations_;
    return;
  }
  auto r = file_.append(
      {{"time", EventFile::nowMillis()}, {"session", EventFile::sessionId()}, {"event", "activate_app"}});
  if (!r) {
    Log::error("social SDK: " + r.error().message);
    return;
  }
  ++activations_;
}

}  // namespace ra
