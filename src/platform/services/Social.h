// The social-network SDK layer, local and file-backed. Initialising completes on a later frame (as
// the real SDK answers asynchronously) and then calls every completion callback given meanwhile;
// recording an app activation writes a JSON line (time, session id, event) to its events file.
#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/services/EventFile.h"

namespace ra {

class Engine;

class Social final : public Subsystem {
 public:
  explicit Social(Engine& engine);
  int order() const override { return serviceOrder(ServiceSlot::RecordSocial); }

  /// The events file; by default "social-events.jsonl" in the default save folder.
  void setEventsFile(std::filesystem::path path);
  const std::filesystem::path& eventsFile() const { return file_.path(); }

  bool isInitialized() const { return initialized_; }
  /// Starts initialising; onInitialized runs once it has (on a later frame, also when already
  /// initialised, so callers see one order either way).
  void initialize(std::function<void()> onInitialized = {});
  /// Records an app activation; before initialisation it warns and records nothing.
  void activateApp();
  int activationCount() const { return activations_; }

  void frameBegin() override;

 private:
  EventFile file_;
  bool initialized_ = false;
  bool initializing_ = false;
  int activations_ = 0;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace ra
