// Marks a node as grabbable by the rope arm and switches its look and physics between held and
// free. The arm decides when a hold starts and ends; this component only applies the flag.
#pragma once
#include <vector>

#include "enemies/EnemyHitter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WiredEvent.h"

namespace ra {

class RigidBody;
class Collider;
class Node;
class OutlineRenderer;

class Draggable : public EnemyHitter {
 public:
  /// The object's body; kinematic while held. Taken from the own node when left unset.
  Ref<RigidBody> rb;
  /// The object's collider; the arm tests its world bounds against the arm's tip. Taken from the
  /// own node when left unset.
  Ref<Collider> col;
  /// Switched on while held; may be absent.
  Ref<OutlineRenderer> outline;
  /// Invoked when a hold starts.
  WiredEvent<> OnBeingDragged;
  /// Invoked when a hold ends.
  WiredEvent<> OnStoppedBeingDragged;
  /// The held flag behind isBeingDragged(); stored with the scene.
  bool m_isBeingDragged = false;

  bool isBeingDragged() const { return m_isBeingDragged; }
  /// Stores a changed flag and applies it through isDragging(); the current value does nothing.
  void setIsBeingDragged(bool value);
  /// Applies the current held flag: outline, kinematic switch and the matching event.
  void isDragging();
  /// The nodes that move with this object when it is carried: its own and, for an enemy, its
  /// ragdoll's muscles (with what they hold). Sweeps of what carries it pass through them.
  std::vector<const Node*> carriedNodes() const;

  void onCreate() override;
};

}  // namespace ra
