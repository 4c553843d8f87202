/*
 * Converts platforms to and from their names, and gates vibration on a switch kept in the store,
 * not in the object.
 */
#include "platform/services/Device.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/StoreSystem.h"

namespace ra {

const char* runtimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::LinuxDesktop:
      return "linux";
    case RuntimePlatform::IOS:
      return "ios";
    case RuntimePlatform::Android:
      return "android";
  }
  return "linux";
}

Result<RuntimePlatform> parseRuntimePlatform(std::string_view name) {
  // Compares against runtimePlatformName, so both directions share one spelling; the match is
  // exact, so "iOS" is an error.
  for (RuntimePlatform p : {RuntimePlatform::LinuxDesktop, RuntimePlatform::IOS, RuntimePlatform::Android})
    if (name == runtimePlatformName(p)) return p;
  return makeError("unknown platform \"" + std::string(name) + "\": expected linux, ios or android");
}

// The fallback of 1 makes a missing key read as on.
bool Device::vibrationOn() const { return engine_.subsystem<StoreSystem>().getInt(kVibrationOnKey, 1) != 0; }

void Device::setVibrationOn(bool on) { engine_.subsystem<StoreSystem>().setInt(kVibrationOnKey, on ? 1 : 0); }

void Device::vibrate() {
  // The settings' switch holds for every caller (feedbacks, the game manager's start buzz).
  if (!vibrationOn()) return;
  // Counted before the backend runs, so a backend that reads vibrationCount() sees this vibration
  // included.
  ++vibrations_;
  Log::log("device vibration");
  if (backend_) backend_();
}

}  // namespace ra
