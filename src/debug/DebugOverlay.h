// The developer overlay every scene carries: the on-screen console and the scene-stepping panel
// on a canvas of their own. Hidden by default; F2 in the window (or the `--debug` run option)
// shows it, and the choice holds across scene loads.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class DebugOverlay : public Component {
 public:
  /// The node shown and hidden (the overlay's canvas).
  Ref<Node> Panel;

  /// Whether overlays are up; one switch for every scene of the run.
  static bool shown() { return shown_; }
  static void setShown(bool on) { shown_ = on; }

  void onCreate() override { apply(); }
  void onFrame() override;

 private:
  void apply();
  static bool shown_;
};

}  // namespace ra
