#include "platform/services/Device.h"

#include <string>

#include "platform/core/Log.h"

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
  for (RuntimePlatform p : {RuntimePlatform::LinuxDesktop, RuntimePlatform::IOS, RuntimePlatform::Android})
    if (name == runtimePlatformName(p)) return p;
  return makeError("unknown platform \"" + std::string(name) + "\": expected linux, ios or android");
}

void Device::vibrate() {
  ++vibrations_;
  Log::log("device vibration");
  if (backend_) backend_();
}

}  // namespace ra
