#include "platform/pool/ObjectPool.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/PooledInstance.h"

namespace ra {

ObjectPool::ObjectPool(Engine& engine) : engine_(&engine) {}
ObjectPool::~ObjectPool() = default;

ObjectPool::Instance* ObjectPool::find(const Node& n) {
  auto it = instances_.find(n.instanceId());
  return it == instances_.end() || it->second.node.get() != &n ? nullptr : &it->second;
}

const ObjectPool::Instance* ObjectPool::find(const Node& n) const {
  return const_cast<ObjectPool*>(this)->find(n);
}

ObjectPool::FreeList& ObjectPool::freeList(const std::string& key) {
  if (!lastFree_ || key != lastKey_) {
    lastFree_ = &free_[key];
    lastKey_ = key;
  }
  return *lastFree_;
}

ObjectPool::Instance* ObjectPool::take(const PoolTemplate& tpl) {
  if (!tpl.valid()) return nullptr;
  FreeList& list = freeList(tpl.key);
  // Most recently returned first: its memory is the warmest, and nodes destroyed with their scene
  // (or by other code) are dropped here as they come up.
  while (!list.empty()) {
    Instance* inst = list.back();
    list.pop_back();
    Node* n = inst->node.get();
    if (!n || n->destroyQueued()) {
      instances_.erase(inst->id);
      continue;
    }
    inst->out = true;
    ++inst->life;
    mark(*inst);
    return inst;
  }
  Node& stage = engine_->stagingRoot();
  Node* n = tpl.create(*engine_, stage);
  if (!n) return nullptr;
  // Made under the inactive staging node, so nothing has run yet when the spawn pose is set.
  assert(!n->activeInHierarchy() && "a pool factory makes its instance under the staging node");
  Instance& inst = instances_[n->instanceId()];
  inst.node = n;
  inst.id = n->instanceId();
  inst.freeList = &list;
  inst.out = true;
  inst.life = 1;
  inst.localPosition = n->localPosition();
  inst.localRotation = n->localRotation();
  inst.localScale = n->localScale();
  n->addComponent<PooledInstance>().templateKey = tpl.key;
  mark(inst);
  return &inst;
}

Node* ObjectPool::spawn(const PoolTemplate& tpl, Vector3 position, Quaternion rotation, Node* parent) {
  Instance* inst = take(tpl);
  if (!inst) return nullptr;
  Node* n = inst->node.get();
  n->setParent(parent, false);
  n->setLocalScale(inst->localScale);
  n->setPositionAndRotation(position, rotation);
  n->setActive(true);
  return n;
}

Node* ObjectPool::spawn(const PoolTemplate& tpl, Node* parent, bool keepWorldPose) {
  Instance* inst = take(tpl);
  if (!inst) return nullptr;
  Node* n = inst->node.get();
  // The template's pose is its pose as a root, so "keeping the world pose" means that pose stays
  // put in the world while the parent changes.
  if (keepWorldPose) n->setParent(nullptr, false);
  n->setLocalPosition(inst->localPosition);
  n->setLocalRotation(inst->localRotation);
  n->setLocalScale(inst->localScale);
  n->setParent(parent, keepWorldPose);
  n->setActive(true);
  return n;
}

void ObjectPool::mark(Instance& inst) {
  Node* n = inst.node.get();
  if (!n) return;
  // The first mark on the node, as a lookup would find it; looked up again only once it is gone.
  PooledInstance* m = inst.mark.get();
  if (!m) {
    m = n->getComponent<PooledInstance>();
    inst.mark = m;
  }
  if (m) {
    m->spawned = inst.out;
    m->spawnCount = inst.life;
  }
}

void ObjectPool::returnNow(Instance& inst) {
  Node& n = *inst.node;
  inst.out = false;
  mark(inst);
  n.setActive(false);
  // Off its parent so the parent's destruction does not take a pooled instance with it.
  if (n.parent()) n.setParent(nullptr, true);
  inst.freeList->push_back(&inst);
}

void ObjectPool::despawn(Node& instance) {
  Instance* inst = find(instance);
  if (!inst) {
    Log::warning("ObjectPool: \"" + instance.name + "\" was not spawned by the pool; it is left as it is");
    return;
  }
  if (!inst->out) {
    Log::warning("ObjectPool: \"" + instance.name +
                 "\" is already back in the pool; returning it again does nothing");
    return;
  }
  if (instance.destroyQueued()) return;
  returnNow(*inst);
}

void ObjectPool::despawn(Node& instance, float delaySeconds) {
  if (delaySeconds <= 0) return despawn(instance);
  Instance* inst = find(instance);
  if (!inst || !inst->out) return despawn(instance);  // warns
  delayed_.push_back({Ref<Node>(instance), inst->life, engine_->time().time + delaySeconds});
}

bool ObjectPool::isSpawned(const Node& instance) const {
  const Instance* inst = find(instance);
  return inst && inst->out;
}

uint32_t ObjectPool::spawnCount(const Node& instance) const {
  const Instance* inst = find(instance);
  return inst ? inst->life : 0;
}

size_t ObjectPool::availableCount(const std::string& key) const {
  auto it = free_.find(key);
  if (it == free_.end()) return 0;
  return size_t(std::count_if(it->second.begin(), it->second.end(),
                              [](const Instance* i) { return i->node && !i->out; }));
}

size_t ObjectPool::instanceCount() const {
  return size_t(
      std::count_if(instances_.begin(), instances_.end(), [](auto& p) { return bool(p.second.node); }));
}

void ObjectPool::afterOnFrame() {
  if (delayed_.empty()) return;
  double now = engine_->time().time;
  // Take the due ones out first: a disable hook may spawn or schedule more returns.
  std::vector<Delayed> due;
  std::erase_if(delayed_, [&](Delayed& d) {
    if (d.due > now) return false;
    due.push_back(d);
    return true;
  });
  for (const Delayed& d : due) {
    Node* n = d.node.get();
    if (!n) continue;
    Instance* inst = find(*n);
    // Came back early and went out again: this return belonged to the earlier use.
    if (!inst || inst->life != d.life) continue;
    despawn(*n);
  }
}

void ObjectPool::sceneUnloading() {
  // Returns scheduled for scene instances die with them; kept ones still come back on time.
  std::erase_if(delayed_, [](const Delayed& d) { return !d.node || !d.node->keptAcrossLoads(); });
  pruneDue_ = true;
}

void ObjectPool::frameEnd() {
  if (!pruneDue_) return;
  pruneDue_ = false;
  // The lists first: they point at the instances about to go.
  for (auto& [key, list] : free_) std::erase_if(list, [](const Instance* i) { return !i->node; });
  std::erase_if(instances_, [](auto& p) { return !p.second.node; });
}

}  // namespace ra
