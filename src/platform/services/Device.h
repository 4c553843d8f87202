// The device the game runs on: which platform it reports and its vibration motor. Desktop Linux by
// default; tests and `--platform` switch it to exercise the phone-only paths. Headless, a vibration
// is a log line and a count; the window may hand in a backend that rumbles a controller.
#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"

namespace ra {

class Engine;

enum class RuntimePlatform { LinuxDesktop, IOS, Android };

/// "linux", "ios", "android".
const char* runtimePlatformName(RuntimePlatform p);
/// Parses the names above; the error lists them.
Result<RuntimePlatform> parseRuntimePlatform(std::string_view name);

class Device final : public Subsystem {
 public:
  /// The store key of the vibration switch of the settings.
  static constexpr const char* kVibrationOnKey = "VibrationOn";

  explicit Device(Engine& engine) : engine_(engine) {}
  int order() const override { return serviceOrder(ServiceSlot::Device); }

  RuntimePlatform platform() const { return platform_; }
  void setPlatform(RuntimePlatform p) { platform_ = p; }
  bool isIOS() const { return platform_ == RuntimePlatform::IOS; }
  bool isMobile() const { return platform_ != RuntimePlatform::LinuxDesktop; }

  /// The settings' vibration switch (store "VibrationOn", default on); vibrate() obeys it.
  bool vibrationOn() const;
  void setVibrationOn(bool on);
  /// One short vibration in the platform's default pattern; nothing while the switch is off.
  void vibrate();
  /// Vibrations since start.
  int vibrationCount() const { return vibrations_; }
  /// Called on each vibration besides the log line (a controller rumble); empty for none.
  void setVibrationBackend(std::function<void()> backend) { backend_ = std::move(backend); }

 private:
  Engine& engine_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxDesktop;
  int vibrations_ = 0;
  std::function<void()> backend_;
};

}  // namespace ra
