// Debug lines: coloured segments that code asks for while developing (casts, boxes). Each is kept
// for its duration of game time (a duration of 0 lasts the current frame) and drawn only while
// the debug view is on; headless runs keep and count them the same way.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector.h"

namespace ra {

class Engine;

class DebugLines final : public Subsystem {
 public:
  struct Line {
    Vector3 start, end;
    Color color;
    double expires = 0;  ///< game time after which the line goes, at the end of a frame
    bool depthTest = true;
  };

  explicit DebugLines(Engine& engine) : engine_(&engine) {}
  int order() const override { return serviceOrder(ServiceSlot::ClearDebugLines); }

  /// A line from start to end in world space, shown for duration seconds (0: this frame only).
  void drawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0,
                bool depthTest = true);
  /// A line from start along dir (its length included).
  void drawRay(Vector3 start, Vector3 dir, Color color = Color::white(), float duration = 0,
               bool depthTest = true) {
    drawLine(start, start + dir, color, duration, depthTest);
  }
  /// The same through the current engine; does nothing without one.
  static void line(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0);

  /// Whether the lines are drawn (the debug view).
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  void toggleVisible() { visible_ = !visible_; }

  /// Lines alive now.
  const std::vector<Line>& lines() const { return lines_; }
  int lineCount() const { return int(lines_.size()); }
  /// Every line asked for since start.
  int64_t totalDrawn() const { return total_; }

  void frameEnd() override;
  void sceneUnloading() override { lines_.clear(); }

 private:
  Engine* engine_;
  std::vector<Line> lines_;
  int64_t total_ = 0;
  bool visible_ = false;
};

}  // namespace ra
