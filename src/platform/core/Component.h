// Components live on nodes and get the engine's calls at fixed moments of the frame. A component
// overrides only the hooks it uses; a disabled component (or one on an inactive node) gets no
// per-frame, after-frame or physics-step calls, and its sequences end when it is disabled.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace ra {

class Node;
class Engine;
struct Time;
struct ContactInfo;
class Collider;
struct Contact2D;
class Collider2D;

/// Behaviour on a node: the engine calls its hooks below as the node lives, steps and touches others.
/// Made by Node::addComponent (or from data), owned by its node.
class Component : public Object {
 public:
  /// Not on a node until Node::addComponent takes it.
  Component() = default;
  /// Runs after onDestroy, when the node lets the component go.
  ~Component() override;

  // Components come from the block pool: those made together (a node's, a level's) sit together,
  // so the per-frame walks over them touch dense memory.
  static void* operator new(std::size_t size);
  /// Gives a block of new back to the block pool.
  static void operator delete(void* p, std::size_t size) noexcept;
  /// Over-aligned components come from the general allocator.
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
  /// Gives an over-aligned component back to the general allocator.
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

  /// The node it is on; only valid once hasNode().
  Node& node() const { return *node_; }
  /// False until the component has been added to a node (data may fill fields before that).
  bool hasNode() const { return node_ != nullptr; }
  /// The engine of its node.
  Engine& engine() const;
  /// Its engine's clock (seconds of game time, scaled and unscaled).
  const Time& time() const;

  /// Its own flag; live only while its node is active in the hierarchy too.
  bool enabled() const { return enabled_; }
  /// Sets its own flag, calling onEnable or onDisable when the live state changes.
  void setEnabled(bool on);
  /// Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  /// Removes this component at the end of the frame.
  void destroy();

  /// Starts a sequence owned by this component; its first part runs before this returns.
  /// Starting on an inactive component logs an error and returns an empty handle.
  SequenceHandle startSequence(Sequence seq);
  /// Stops the sequence of handle (an ended or empty one does nothing).
  void stopSequence(SequenceHandle& handle) { handle.stop(); }
  /// Stops every sequence this component started.
  void stopAllSequences();
  /// Number of this component's sequences still running.
  size_t runningSequenceCount() const;

  template <class T>
  /// First T on its node (not one queued for destruction), or null.
  T* getComponent() const;

  // ---- Hooks (protected in spirit: called by the engine and the physics layer) ----
  /// Once, the first time its node is active in the hierarchy, enabled or not (after the whole
  /// subtree's active flags are set).
  virtual void onCreate() {}
  /// Each time it becomes active and enabled (right after onCreate the first time).
  virtual void onEnable() {}
  /// Each time it stops being active and enabled.
  virtual void onDisable() {}
  /// Once, before its first physics step or first frame, whichever comes first.
  virtual void onFirstFrame() {}
  /// Every frame, after the frame's physics steps; order between components is not fixed.
  virtual void onFrame() { idleHooks_ |= kIdleFrame; }
  /// Every frame after every onFrame, the tweens and the frame's timed sequences.
  virtual void onAfterFrame() { idleHooks_ |= kIdleAfterFrame; }
  /// Every physics step, before the simulation of that step.
  virtual void onPhysicsStep() { idleHooks_ |= kIdlePhysicsStep; }
  /// Once, when it is destroyed (at the end of the frame it was asked for, or when its scene
  /// unloads); only if onCreate ran.
  virtual void onDestroy() {}
  /// Right after the physics step in which a contact with another collider began.
  virtual void onContactBegin(const ContactInfo&) {}
  /// Right after the physics step in which a contact with another collider ended.
  virtual void onContactEnd(const ContactInfo&) {}
  /// Right after the physics step in which a trigger overlap began.
  virtual void onTriggerEnter(Collider&) {}
  /// Right after the physics step in which a trigger overlap ended.
  virtual void onTriggerExit(Collider&) {}
  /// onContactBegin for the 2D bodies and colliders.
  virtual void onContactBegin2D(const Contact2D&) {}
  /// onContactEnd for the 2D bodies and colliders.
  virtual void onContactEnd2D(const Contact2D&) {}
  /// onTriggerEnter for the 2D colliders.
  virtual void onTriggerEnter2D(Collider2D&) {}
  /// onTriggerExit for the 2D colliders.
  virtual void onTriggerExit2D(Collider2D&) {}

  /// Registered type name (set by the registry when created from data; else empty).
  const std::string& typeName() const { return typeName_; }
  /// Sets the registered type name (the registry, when it creates the component from data).
  void setTypeName(std::string name) { typeName_ = std::move(name); }

 private:
  friend class Node;
  friend class Engine;
  /// Brings the live state in line with enabled and the node's activity, calling the hooks.
  void refreshLive();

  Node* node_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool firstFrameDone_ = false;
  bool destroyQueued_ = false;
  int activeSlot_ = -1;  // index in the engine's live list; -1 never live yet, -2 live before
  // The per-step hooks a type leaves as the empty default mark themselves here when first called,
  // so the engine's walks stop calling them (and touching the component) from then on. An override
  // must therefore never call these defaults itself.
  static constexpr uint8_t kIdleFrame = 1, kIdleAfterFrame = 2, kIdlePhysicsStep = 4;
  uint8_t idleHooks_ = 0;
  std::vector<SequenceState*> sequences_;  // slots of the engine's scheduler, owned here
};

}  // namespace ra
