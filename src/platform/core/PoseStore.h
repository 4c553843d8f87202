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

struct alignas(64) NodePose {
  Vector3 localPosition;
  Vector3 localScale = Vector3::one();
  Quaternion localRotation;
  /// Bumped whenever the node's world pose changes, by its own or an ancestor's change.
  uint32_t version = 0;
  uint32_t generation = 0;
  Node* node = nullptr;
  bool worldDirty = true;
  /// The node has children, whose world poses follow this one.
  bool hasChildren = false;
};
static_assert(sizeof(NodePose) == 64, "a pose is one cache line");

/// A pose slot as it was when taken: the node is alive while the generations agree.
struct PoseRef {
  NodePose* pose = nullptr;
  uint32_t generation = 0;
  bool alive() const { return pose && pose->generation == generation; }
};

class PoseStore {
 public:
  PoseStore() = default;
  PoseStore(const PoseStore&) = delete;
  PoseStore& operator=(const PoseStore&) = delete;

  NodePose* take(Node& node);
  /// Frees a slot; every PoseRef to it reads as gone from now on.
  void give(NodePose* pose);

  /// Writes of a live node's local pose, with the same bookkeeping as the node's own setters.
  void setLocalPosition(NodePose& p, Vector3 v) {
    assert(v.isFinite());
    p.localPosition = v;
    changed(p);
  }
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
