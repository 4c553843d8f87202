// Feeds the frame's primary pointer to the UI event system right after input, so buttons and UI
// pointer events see the same presses the game components read in their per-frame calls.
#pragma once
#include "platform/core/Subsystem.h"

namespace ra {

class Engine;

class UiPointerBridge : public Subsystem {
 public:
  explicit UiPointerBridge(Engine& engine) : engine_(engine) {}
  int order() const override { return serviceOrder(ServiceSlot::RouteUiPointer); }
  void frameBegin() override;

 private:
  Engine& engine_;
};

}  // namespace ra
