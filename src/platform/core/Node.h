// Scene nodes: a tree of named nodes, each with a transform, an active flag and components. Nodes
// own their children and components; destruction is deferred to the end of the frame so the tree
// is never changed under a walk. World pose is cached and recomputed on demand after a change.
#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PoseStore.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace ra {

class Engine;

/// A named node of a scene: a pose relative to its parent, children, components and activity.
/// Made by the engine (Engine::createNode) or a parent (createChild), owned by its parent or the scene.
class Node final : public Object {
 public:
  /// Destroys the components, then the children.
  ~Node() override;

  /// The engine the node belongs to.
  Engine& engine() const { return *engine_; }

  // ---- Hierarchy ----
  /// Parent node, or nullptr for a root of the scene (or of the kept nodes).
  Node* parent() const;
  /// Number of direct children.
  int childCount() const { return int(children_.size()); }
  /// Direct child i, 0 <= i < childCount(), in sibling order.
  Node* child(int i) const { return children_[size_t(i)].get(); }
  /// Creates a child at the end of the children; active unless told otherwise.
  Node& createChild(std::string childName, bool active = true);
  /// Moves this node under newParent (nullptr: the scene's roots), keeping its world pose or its
  /// local values.
  void setParent(Node* newParent, bool keepWorldPose = true);
  /// Place among its siblings, 0 first.
  int siblingIndex() const;
  /// Moves it among its siblings to index (clamped to the last place).
  void setSiblingIndex(int index);
  /// Descendant at a relative path "A/B/C", or nullptr.
  Node* find(std::string_view path) const;
  /// Path from the scene root, "Root/Child".
  std::string path() const;
  /// Depth below its scene root (a root has depth 0).
  int depth() const;
  /// True when other lies below this node (not when it is this node).
  bool isAncestorOf(const Node& other) const;

  // ---- Activity ----
  /// Its own active flag, whatever its ancestors'.
  bool activeSelf() const { return activeSelf_; }
  /// True when it and every ancestor are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets its own flag; the subtree's components get onEnable/onDisable as their live state changes.
  void setActive(bool active);

  // ---- Transform: local ----
  /// Position relative to the parent, world units.
  Vector3 localPosition() const { return pose_->localPosition; }
  /// Rotation relative to the parent.
  Quaternion localRotation() const { return pose_->localRotation; }
  /// Scale relative to the parent (a factor per axis).
  Vector3 localScale() const { return pose_->localScale; }
  /// localRotation as Euler angles in degrees.
  Vector3 localEulerAngles() const { return pose_->localRotation.eulerAngles(); }
  /// Sets the position relative to the parent, world units.
  void setLocalPosition(Vector3 p);
  /// Sets the rotation relative to the parent.
  void setLocalRotation(Quaternion q);
  /// Sets the scale relative to the parent.
  void setLocalScale(Vector3 s);
  /// Sets localRotation from Euler angles in degrees.
  void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::euler(deg)); }

  // ---- Transform: world ----
  /// World position, world units.
  Vector3 position() const;
  /// World rotation.
  Quaternion rotation() const;
  /// World rotation as Euler angles in degrees.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  /// World scale ignoring any skew from rotated parents.
  Vector3 lossyScale() const;
  /// Moves the node to a world position, world units.
  void setPosition(Vector3 p);
  /// Turns the node to a world rotation.
  void setRotation(Quaternion q);
  /// Sets the world rotation from Euler angles in degrees.
  void setEulerAngles(Vector3 deg) { setRotation(Quaternion::euler(deg)); }
  /// Sets world position and rotation at once (one pose change).
  void setPositionAndRotation(Vector3 p, Quaternion q);
  /// The node's +z axis in world space, unit length.
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  /// The node's +y axis in world space, unit length.
  Vector3 up() const { return rotation() * Vector3::up(); }
  /// The node's +x axis in world space, unit length.
  Vector3 right() const { return rotation() * Vector3::right(); }
  /// A point from the node's local space (scaled, rotated, moved) to world space.
  Vector3 transformPoint(Vector3 local) const;
  /// A world point into the node's local space.
  Vector3 inverseTransformPoint(Vector3 world) const;
  /// A direction from local to world space: rotated only, length kept.
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  /// A world direction into local space: rotated only, length kept.
  Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  /// Moves the node by a world offset, world units.
  void translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }
  /// Turns forward toward a world point.
  void lookAt(Vector3 worldPoint, Vector3 up = Vector3::up());
  /// Bumped whenever this node's world pose changes, by its own or an ancestor's change.
  uint32_t poseVersion() const { return pose_->version; }
  /// Where the local pose lives, for a walk that writes many nodes: write through the engine's
  /// PoseStore while the ref is alive.
  PoseRef poseRef() const { return {pose_, pose_->generation}; }

  // ---- Components ----
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c));
    return ref;
  }
  /// Adds a component made elsewhere; the node owns it from now on. Returns it.
  Component& addComponent(std::unique_ptr<Component> c);
  /// Number of components, including those queued for destruction.
  int componentCount() const { return int(components_.size()); }
  /// Component i, 0 <= i < componentCount(), in the order they were added.
  Component* component(int i) const { return components_[size_t(i)].get(); }
  template <class T>
  /// First T on this node (not one queued for destruction), or null.
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
    return nullptr;
  }
  template <class T>
  /// Every T on this node (not those queued for destruction), in the order they were added.
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    return out;
  }
  /// First T on this node or a descendant, depth first in hierarchy order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  /// Every T on this node and its descendants, depth first in hierarchy order; inactive subtrees
  /// only with includeInactive.
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this node or an ancestor.
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent())
      if (T* t = n->getComponent<T>()) return t;
    return nullptr;
  }

  // ---- Lifetime ----
  /// Destroys this node and its subtree at the end of the frame.
  void destroy();
  /// True once destroy() was asked for, until the end of the frame removes it.
  bool destroyQueued() const { return destroyQueued_; }
  /// Keeps this root node (and its subtree) across scene loads.
  void keepAcrossLoads();
  /// True for a root kept across scene loads (and every node below it).
  bool keptAcrossLoads() const;

 private:
  friend class Engine;
  Node(Engine& engine, std::string name);
  static std::unique_ptr<Node> make(Engine& engine, std::string name);

  void attach(Node* newParent, int index);
  std::unique_ptr<Node> detach();
  struct ActivationList;
  void refreshActiveInHierarchy(bool parentActive);
  void updateActiveFlags(bool parentActive, ActivationList& changed);
  void markPoseDirty();
  void markChildrenPoseDirty();
  friend class PoseStore;
  void updateWorld() const;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }

  // The local pose lives in the engine's pose store, so that walks writing many poses stay dense.
  NodePose* pose_;
  Engine* engine_;
  std::vector<std::unique_ptr<Node>> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  Node* parent_ = nullptr;  // the hidden scene root counts as a parent internally
  bool isSceneRoot_ = false;
  std::vector<std::unique_ptr<Component>> components_;

 public:
  /// The node's name: a path step (find, path) and what data and dumps call it.
  std::string name;
  /// One of the tags of project.json; "Untagged" by default.
  std::string tag = "Untagged";
  /// Physics layer 0..31.
  int layer = 0;
};

template <class T>
/// First T on its node (not one queued for destruction), or null.
T* Component::getComponent() const {
  return node_->getComponent<T>();
}

}  // namespace ra
