#include "rope/Draggable.h"

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace ra {

void Draggable::onCreate() {
  // Templates may leave the obvious references empty; the body and collider on this node are
  // the only sensible ones.
  if (!rb) rb = node().getComponent<RigidBody>();
  if (!col) col = node().getComponent<Collider>();
}

void Draggable::setIsBeingDragged(bool value) {
  if (value == m_isBeingDragged) return;
  m_isBeingDragged = value;
  isDragging();
}

void Draggable::isDragging() {
  bool held = m_isBeingDragged;
  if (outline) outline->setEnabled(held);
  if (rb) rb->setKinematic(held);
  if (held)
    OnBeingDragged.invoke();
  else
    OnStoppedBeingDragged.invoke();
}

}  // namespace ra
