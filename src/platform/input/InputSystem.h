// The engine's input service: one Input state per frame, fed at the start of each frame by the
// current source (the window, a script, the autoplay bot). Game code reads `input()` only.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Subsystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"

namespace ra {

class InputSystem : public Subsystem {
 public:
  explicit InputSystem(Engine& engine) : engine_(engine) {}
  int order() const override { return serviceOrder(ServiceSlot::ReadInput); }
  void frameBegin() override;

  Input& input() { return input_; }
  /// Adds a source pumped each frame in the order added; the system keeps it.
  void addSource(std::unique_ptr<InputSource> source) { sources_.push_back(std::move(source)); }
  void clearSources() { sources_.clear(); }

 private:
  Engine& engine_;
  Input input_;
  std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace ra
