#include "platform/render/DebugLines.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace ra {

void DebugLines::drawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
  // A NaN point would only show as garbage or nothing; drop it where it enters.
  if (!start.isFinite() || !end.isFinite()) return;
  lines_.push_back({start, end, color, engine_->time().time + double(std::max(0.0f, duration)), depthTest});
  ++total_;
}

void DebugLines::line(Vector3 start, Vector3 end, Color color, float duration) {
  if (Engine* e = Engine::current()) e->subsystem<DebugLines>().drawLine(start, end, color, duration);
}

void DebugLines::frameEnd() {
  double now = engine_->time().time;
  std::erase_if(lines_, [&](const Line& l) { return l.expires <= now; });
}

}  // namespace ra
