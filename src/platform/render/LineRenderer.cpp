/*
 * Stores a line's points and answers where each one lies in the world and how wide the line is at
 * a given place along it.
 */
#include "platform/render/LineRenderer.h"

#include <cassert>

#include "platform/core/Node.h"

namespace ra {

// A negative count is treated as 0, which empties the list.
void LineRenderer::setPositionCount(int count) { positions.resize(size_t(count < 0 ? 0 : count)); }

void LineRenderer::setPosition(int index, Vector3 p) {
  assert(index >= 0 && index < positionCount());
  positions[size_t(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
  assert(index >= 0 && index < positionCount());
  return positions[size_t(index)];
}

float LineRenderer::widthAt(float t) const {
  return widthMultiplier * (widthCurve.length() == 0 ? 1.0f : widthCurve.evaluate(t));
}

Vector3 LineRenderer::worldPosition(int index) const {
  Vector3 p = positions[size_t(index)];
  return useWorldSpace ? p : node().transformPoint(p);
}

}  // namespace ra
