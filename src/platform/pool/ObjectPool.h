// The object pool: hands out instances of templates and takes them back for reuse. A returned
// instance is deactivated (its components get their disable call) and waits at the scene's root;
// a reused one is activated again (enable call, no new creation). Returning an instance twice, or
// one the pool never gave, warns and changes nothing. Pooled instances belong to the scene and go
// with it when it unloads; the pool then makes new ones.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/pool/PoolTemplate.h"

namespace ra {

class Engine;
class Node;
class PooledInstance;

class ObjectPool final : public Subsystem {
 public:
  explicit ObjectPool(Engine& engine);
  ~ObjectPool() override;
  int order() const override { return serviceOrder(ServiceSlot::ReturnPooled); }

  /// Spawns at a world position and rotation under parent (nullptr: a scene root). Returns
  /// nullptr when the template cannot make an instance.
  Node* spawn(const PoolTemplate& tpl, Vector3 position, Quaternion rotation, Node* parent = nullptr);
  /// Spawns under parent with the template's own pose: as its local pose (keepWorldPose false) or
  /// as its world pose (keepWorldPose true).
  Node* spawn(const PoolTemplate& tpl, Node* parent, bool keepWorldPose);
  /// Typed spawn: the first T on the instance (nullptr and the instance returned when it has none).
  template <class T>
  T* spawn(const PoolTemplate& tpl, Vector3 position, Quaternion rotation, Node* parent = nullptr) {
    return componentOf<T>(spawn(tpl, position, rotation, parent));
  }
  template <class T>
  T* spawn(const PoolTemplate& tpl, Node* parent, bool keepWorldPose) {
    return componentOf<T>(spawn(tpl, parent, keepWorldPose));
  }

  /// Returns an instance now.
  void despawn(Node& instance);
  /// Returns an instance after delaySeconds of scaled time (now for zero or less). If the instance
  /// comes back earlier and is spawned again, this return does not apply to the new use.
  void despawn(Node& instance, float delaySeconds);

  /// True while the instance is out of the pool.
  bool isSpawned(const Node& instance) const;
  /// How many times the instance has been spawned (0 for a node the pool never gave); a holder
  /// compares it to tell its own use from a later one.
  uint32_t spawnCount(const Node& instance) const;
  /// Instances of a template waiting for reuse.
  size_t availableCount(const std::string& key) const;
  /// Instances ever made (all templates) that are still alive.
  size_t instanceCount() const;

  void afterOnFrame() override;
  void sceneUnloading() override;
  void frameEnd() override;

 private:
  struct Instance;
  /// Instances of one key waiting for reuse, most recently returned last.
  using FreeList = std::vector<Instance*>;
  struct Instance {
    Ref<Node> node;
    uint64_t id = 0;               // the node's instance id, its key in instances_
    FreeList* freeList = nullptr;  // its key's list, where it waits while back in the pool
    Ref<PooledInstance> mark;      // its mark, kept so that a spawn or return need not search
    uint32_t life = 0;             // bumped at each spawn so a stale delayed return is recognised
    bool out = false;
    Vector3 localPosition, localScale{1, 1, 1};
    Quaternion localRotation;
  };
  struct Delayed {
    Ref<Node> node;
    uint32_t life;
    double due;
  };

  Instance* take(const PoolTemplate& tpl);
  FreeList& freeList(const std::string& key);
  Instance* find(const Node& n);
  const Instance* find(const Node& n) const;
  void returnNow(Instance& inst);
  /// Copies the instance's state onto its PooledInstance mark.
  static void mark(Instance& inst);
  template <class T>
  T* componentOf(Node* n);

  Engine* engine_;
  bool pruneDue_ = false;
  // Instances by node instance id; the map's nodes never move, so the free lists point at them.
  std::unordered_map<uint64_t, Instance> instances_;
  std::unordered_map<std::string, FreeList> free_;  // entries are never erased: lists stay put
  // The list of the key spawned last: a burst spawns one template many times over.
  std::string lastKey_;
  FreeList* lastFree_ = nullptr;
  std::vector<Delayed> delayed_;
};

}  // namespace ra

#include "platform/core/Node.h"

namespace ra {
template <class T>
T* ObjectPool::componentOf(Node* n) {
  if (!n) return nullptr;
  if (T* t = n->getComponent<T>()) return t;
  despawn(*n);
  return nullptr;
}
}  // namespace ra
