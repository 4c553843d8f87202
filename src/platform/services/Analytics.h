// The analytics SDK layer, local and file-backed: progression events become JSON lines (time in
// Unix milliseconds, session id, status, name) in the events file. Events sent before the SDK is
// initialised wait and are written in order once it is; asking to initialise again changes nothing.
// The tracking-authorisation request exists on iOS only and answers on a later frame, as the
// system dialog would.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/services/EventFile.h"

namespace ra {

class Engine;
class Object;

enum class ProgressionStatus { Start, Complete, Fail };
/// "Start", "Complete", "Fail".
const char* progressionStatusName(ProgressionStatus s);

/// The four answers of the tracking-authorisation request.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class Analytics final : public Subsystem {
 public:
  using TrackingListener = std::function<void(TrackingAuthorization)>;

  explicit Analytics(Engine& engine);
  int order() const override { return serviceOrder(ServiceSlot::RecordAnalytics); }

  /// The events file; by default "analytics-events.jsonl" in the default save folder.
  void setEventsFile(std::filesystem::path path);
  const std::filesystem::path& eventsFile() const { return file_.path(); }

  /// Initialises the SDK and writes the waiting events; later calls count as the first.
  void initialize();
  bool isInitialized() const { return initialized_; }
  /// Number of initialise requests (all but the first did nothing).
  int initializeRequests() const { return initRequests_; }

  /// Sends a progression event: written now when initialised, else queued.
  void newProgressionEvent(ProgressionStatus status, const std::string& name);
  /// Events waiting for initialisation (or for a write that failed to be retried).
  size_t pendingCount() const { return pending_.size(); }

  /// iOS only: asks for tracking authorisation; the listener gets the answer on a later frame
  /// unless owner (when given) is destroyed first. On other platforms a warning, and no answer.
  void requestTrackingAuthorization(TrackingListener listener, const Object* owner = nullptr);
  /// The answer the headless "dialog" gives (default Authorized).
  void setTrackingAnswer(TrackingAuthorization a) { answer_ = a; }

  void frameBegin() override;

 private:
  struct Answer {
    TrackingListener listener;
    std::weak_ptr<const char> owner;
    bool guarded;
  };
  void flush();

  Engine* engine_;
  EventFile file_;
  bool initialized_ = false;
  int initRequests_ = 0;
  std::deque<nlohmann::json> pending_;
  std::string reported_;  // the write failure last logged, until a write succeeds
  TrackingAuthorization answer_ = TrackingAuthorization::Authorized;
  std::vector<Answer> answers_;
};

}  // namespace ra
