// The engine: owns the scene, the kept nodes, time, sequences and the platform subsystems, and runs
// the frame in the order the architecture fixes: input, physics steps (each after the first-frame
// calls of components that are new since the last step), remaining first-frame calls, per-frame calls, tweens
// and sequences, after-frame calls, render, destruction.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/PoseStore.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

namespace ra {

/// One running game: its nodes and scenes, its services (Subsystem), its clock, scheduler and
/// frame loop. Single-threaded: every call comes from the thread that runs frame().
class Engine {
 public:
  /// An empty world; becomes Engine::current().
  Engine();
  /// Destroys every node (the components get onDestroy) and service.
  ~Engine();
  /// Not copyable: nodes and services point to it.
  Engine(const Engine&) = delete;
  /// Not copyable: nodes and services point to it.
  Engine& operator=(const Engine&) = delete;

  /// The engine most recently constructed and still alive (for static game lookups); engines
  /// may be destroyed in any order.
  static Engine* current();
  /// The live engine with this id, or null once it is gone.
  static Engine* find(uint64_t id);
  /// Unique for the process and never reused (an engine's address may be).
  uint64_t id() const { return id_; }
  /// 1, 2, 3, ... in the order asked, counted per engine: seeds for things that want their own
  /// repeatable stream (a run gives the same numbers whatever other engines did before).
  uint64_t nextSerial() { return ++serials_; }

  // ---- Nodes ----
  /// Creates a node under parent, or as a scene root when parent is null.
  Node& createNode(std::string name, Node* parent = nullptr, bool active = true);
  /// Roots of the scene in order (excluding kept nodes).
  std::vector<Node*> sceneRoots() const;
  /// Roots kept across scene loads.
  std::vector<Node*> keptRoots() const;
  /// Scene root or kept root at a path "Root/Child", or nullptr.
  Node* find(std::string_view path) const;
  /// Every live component of type T in the scene and the kept nodes, in hierarchy order.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Node* r : allRoots()) {
      auto v = r->getComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  }
  template <class T>
  /// First T on the scene or kept nodes, depth first in hierarchy order, or null.
  T* findFirst(bool includeInactive = false) const {
    for (Node* r : allRoots())
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// The hidden node under which unattached nodes wait inactive (scene loading builds here).
  Node& stagingRoot() { return *staging_; }
  /// Moves a staged root into the scene, activating it (its components get their calls).
  void commitStaged(Node& root);
  /// Destroys a staged root and its subtree now (a load that failed: nothing of it got a call).
  void discardStaged(Node& root);
  /// Destroys every scene node now (not the kept ones); used by scene loading.
  void unloadScene();
  /// Destroys a kept root and its subtree now: a reload that rebuilds it from its file.
  void destroyKeptNow(Node& root);

  // ---- Frame ----
  /// Runs one frame of unscaledDeltaTime seconds (clamped to maximumDeltaTime).
  void frame(float unscaledDeltaTime);
  /// The clock: frame and physics times, seconds.
  Time& time() { return time_; }
  /// The clock: frame and physics times, seconds.
  const Time& time() const { return time_; }
  /// The engine's sequences.
  Scheduler& scheduler() { return scheduler_; }
  /// Physics steps run since the engine started.
  int64_t physicsStepCount() const { return physicsSteps_; }
  /// Moves on whenever a pose of any of this engine's nodes changes (lets a service skip a sync
  /// when nothing moved).
  uint64_t anyPoseVersion() const { return poses_.anyVersion(); }
  /// The local poses of this engine's nodes.
  PoseStore& poses() { return poses_; }
  /// Number of components getting per-frame calls.
  size_t liveComponentCount() const;

  // ---- Subsystems ----
  /// The subsystem of type T, created (T(Engine&)) on first request.
  template <class T>
  T& subsystem() {
    size_t id = subsystemId<T>();
    if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
    if (!slots_[id]) {
      auto s = std::make_unique<T>(*this);
      slots_[id] = s.get();
      addSubsystem(std::move(s));
    }
    return *static_cast<T*>(slots_[id]);
  }
  /// The subsystem of type T if it exists.
  template <class T>
  T* findSubsystem() const {
    size_t id = subsystemId<T>();
    return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
  }
  /// The services created so far, in the order they run within each moment (ServiceSlot).
  std::vector<const Subsystem*> services() const {
    std::vector<const Subsystem*> out;
    for (const auto& s : subsystems_) out.push_back(s.get());
    return out;
  }

 private:
  // Node and Component call these from destroy() and their enable state; nothing else may.
  friend class Component;
  void queueDestroy(Node& node);
  void queueDestroy(Component& c);
  void componentLive(Component& c, bool live);
  void destroyQueued();

  static size_t nextSubsystemId();
  template <class T>
  static size_t subsystemId() {
    static const size_t id = nextSubsystemId();
    return id;
  }
  void addSubsystem(std::unique_ptr<Subsystem> s);
  std::vector<Node*> allRoots() const;
  void physicsStep();
  void runFirstFrames();
  void destroyNodeNow(Node& node);
  template <class F>
  void forLive(uint8_t hook, F&& f);
  template <class F>
  void eachSubsystem(F&& f);

  Time time_;
  Scheduler scheduler_;
  PoseStore poses_;  // before the nodes: they give their poses back as they go
  std::unique_ptr<Node> sceneRoot_, keptRoot_, staging_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> slots_;
  /// The live components, and beside them, one byte each, the per-step hooks known to be their empty
  /// defaults (low bits) and the hooks called at least once through the entry (high bits). A walk
  /// of a hook that most components leave empty reads only the bytes, not the pointers or the
  /// components.
  std::vector<Component*> live_;
  std::vector<uint8_t> liveHooks_;
  static constexpr int kKnownShift = 4;
  std::vector<Component*> firstFrame_;
  std::vector<Component*> firstFrameWalk_;  // runFirstFrames' walk, kept for its storage
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  int walking_ = 0;
  bool liveHoles_ = false;
  double physicsAccumulator_ = 0;
  int64_t physicsSteps_ = 0;
  uint64_t id_ = 0;
  uint64_t serials_ = 0;

  friend class Node;
};

}  // namespace ra
