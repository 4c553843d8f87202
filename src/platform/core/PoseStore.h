// The local poses of an engine's nodes, one cache line each in chunks of their own. A walk that
// writes many nodes (the tweens) then touches one dense line per node instead of the node's scattered
// object. A slot's generation moves on when its node goes, so a writer holding a PoseRef can tell a
// gone node without reaching its object.
#pragma once
#include <cassert>
#include <cstdint>

#include "platform/core/Quaternion.h"
#include "platform/core/SlotChunks.h"
#include "platform/core/Vector.h"

namespace ra {

class Node;

/// A node's local pose and the flags its world pose needs, one cache line in the engine's store.
struct alignas(64) NodePose {
  /// Position relative to the parent, world units.
  Vector3 localPosition;
  /// Scale relative to the parent, a factor per axis.
  Vector3 localScale = Vector3::one();
  /// Rotation relative to the parent.
  Quaternion localRotation;
  /// Bumped whenever the node's world pose changes, by its own or an ancestor's change.
  uint32_t version = 0;
  /// Bumped each time the slot is freed, so old PoseRefs read as gone.
  uint32_t generation = 0;
  /// The node the pose belongs to; null in a free slot.
  Node* node = nullptr;
  /// The cached world pose must be computed again.
  bool worldDirty = true;
  /// The node has children, whose world poses follow this one.
  bool hasChildren = false;
};
static_assert(sizeof(NodePose) == 64, "a pose is one cache line");

/// A pose slot as it was when taken: the node is alive while the generations agree.
struct PoseRef {
  /// The slot; null for none.
  NodePose* pose = nullptr;
  /// The slot's generation when this reference was made.
  uint32_t generation = 0;
  /// True while the slot still holds the node's pose.
  bool alive() const { return pose && pose->generation == generation; }
};

/// The engine's node poses in dense chunks, so walks writing many poses touch little memory.
class PoseStore {
 public:
  /// Empty.
  PoseStore() = default;
  /// Not copyable: nodes point into it.
  PoseStore(const PoseStore&) = delete;
  /// Not copyable: nodes point into it.
  PoseStore& operator=(const PoseStore&) = delete;

  /// A slot for node's pose (identity pose), valid until give().
  NodePose* take(Node& node);
  /// Frees a slot; every PoseRef to it reads as gone from now on.
  void give(NodePose* pose);

  /// Writes of a live node's local pose, with the same bookkeeping as the node's own setters.
  void setLocalPosition(NodePose& p, Vector3 v) {
    assert(v.isFinite());
    p.localPosition = v;
    changed(p);
  }
  /// Sets a live node's local scale (finite), as Node::setLocalScale does.
  void setLocalScale(NodePose& p, Vector3 v) {
    assert(v.isFinite());
    p.localScale = v;
    changed(p);
  }
  /// Marks the pose (and those of the node's descendants) changed.
  void changed(NodePose& p) {
    ++p.version;
    ++anyVersion_;
    p.worldDirty = true;
    if (p.hasChildren) childrenChanged(*p.node);
  }
  /// Moves on whenever any pose changes.
  uint64_t anyVersion() const { return anyVersion_; }

 private:
  static void childrenChanged(Node& node);

  SlotChunks<NodePose> slots_;
  uint64_t anyVersion_ = 0;
};

}  // namespace ra
