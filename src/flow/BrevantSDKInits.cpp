#include "flow/BrevantSDKInits.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Social.h"

namespace ra {

namespace {
// One completion callback for the whole process. It finds the SDK through the engine that is
// current when it runs, so it never holds on to an engine that has gone.
const std::function<void()>& socialInitialised() {
  static const std::function<void()> callback = [] {
    if (Engine* e = Engine::current()) e->subsystem<Social>().activateApp();
  };
  return callback;
}
}  // namespace

void BrevantSDKInits::onCreate() {
  Social& social = engine().subsystem<Social>();
  if (social.isInitialized())
    social.activateApp();
  else
    social.initialize(socialInitialised());
}

void BrevantSDKInits::onFirstFrame() {
  Analytics& analytics = engine().subsystem<Analytics>();
  if (engine().subsystem<Device>().isIOS()) {
    analytics.requestTrackingAuthorization(
        [this](TrackingAuthorization answer) {
          switch (answer) {
            case TrackingAuthorization::NotDetermined:
              OnTrackingNotDetermined();
              break;
            case TrackingAuthorization::Restricted:
              OnTrackingRestricted();
              break;
            case TrackingAuthorization::Denied:
              OnTrackingDenied();
              break;
            case TrackingAuthorization::Authorized:
              OnTrackingAuthorized();
              break;
          }
        },
        this);
  } else {
    analytics.initialize();
  }
  // Asked again on every platform; the SDK takes repeated requests as one.
  analytics.initialize();
  analytics.newProgressionEvent(ProgressionStatus::Start, "game started");
}

void BrevantSDKInits::OnTrackingNotDetermined() { initAnalytics(); }
void BrevantSDKInits::OnTrackingRestricted() { initAnalytics(); }
void BrevantSDKInits::OnTrackingDenied() { initAnalytics(); }
void BrevantSDKInits::OnTrackingAuthorized() { initAnalytics(); }

void BrevantSDKInits::initAnalytics() { engine().subsystem<Analytics>().initialize(); }

}  // namespace ra
