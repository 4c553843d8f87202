#include "rope/Draggable.h"

#include "enemies/EnemyBrain.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/Puppet.h"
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

std::vector<const Node*> Draggable::carriedNodes() const {
  std::vector<const Node*> out{&node()};
  if (const EnemyBrain* brain = getComponent<EnemyBrain>(); brain && brain->pm)
    for (const Muscle& m : brain->pm->muscles)
      if (m.node) out.push_back(m.node.get());
  return out;
}

}  // namespace ra
