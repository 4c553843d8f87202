// Starts the social and analytics SDKs when the game launches and reports "game started". On iOS
// the analytics SDK first asks for tracking authorisation; every answer initialises it.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class BrevantSDKInits : public Component {
 public:
  /// Outcomes of the tracking-authorisation request; each initialises the analytics SDK.
  void OnTrackingNotDetermined();
  void OnTrackingRestricted();
  void OnTrackingDenied();
  void OnTrackingAuthorized();

  void onCreate() override;
  void onFirstFrame() override;

 private:
  void initAnalytics();
};

}  // namespace ra
