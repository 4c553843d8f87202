#include "platform/core/Engine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <functional>

#include "platform/core/Log.h"

namespace ra {

namespace {
// The live engines, oldest first: current() is the last. A list rather than a link to the previous
// engine, which dangled when an older engine went first.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
uint64_t g_lastId = 0;
}  // namespace

Engine::Engine() : id_(++g_lastId) {
  sceneRoot_ = Node::make(*this, "<scene>");
  keptRoot_ = Node::make(*this, "<kept>");
  staging_ = Node::make(*this, "<staging>");
  for (Node* r : {sceneRoot_.get(), keptRoot_.get(), staging_.get()}) r->isSceneRoot_ = true;
  sceneRoot_->activeInHierarchy_ = true;
  keptRoot_->activeInHierarchy_ = true;
  staging_->activeSelf_ = false;
  liveEngines().push_back(this);
}

Engine::~Engine() {
  // Subsystems may be referenced by components' teardown; tear nodes down first.
  for (auto* root : {sceneRoot_.get(), keptRoot_.get(), staging_.get()}) {
    while (root->childCount() > 0) destroyNodeNow(*root->child(root->childCount() - 1));
  }
  subsystems_.clear();
  std::erase(liveEngines(), this);
}

Engine* Engine::current() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

Engine* Engine::find(uint64_t id) {
  for (Engine* e : liveEngines())
    if (e->id_ == id) return e;
  return nullptr;
}

size_t Engine::nextSubsystemId() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::addSubsystem(std::unique_ptr<Subsystem> s) {
  auto it = std::lower_bound(subsystems_.begin(), subsystems_.end(), s->order(),
                             [](const std::unique_ptr<Subsystem>& x, int o) { return x->order() < o; });
  // Every service has its own slot (ServiceSlot), so creation order never decides who runs first.
  assert((it == subsystems_.end() || (*it)->order() != s->order()) && "two services share a slot");
  subsystems_.insert(it, std::move(s));
}

// ---- Nodes -------------------------------------------------------------------------------------

Node& Engine::createNode(std::string name, Node* parent, bool active) {
  return (parent ? *parent : *sceneRoot_).createChild(std::move(name), active);
}

static std::vector<Node*> childrenOf(const Node& n) {
  std::vector<Node*> out;
  for (int i = 0; i < n.childCount(); ++i)
    if (!n.child(i)->destroyQueued()) out.push_back(n.child(i));
  return out;
}

std::vector<Node*> Engine::sceneRoots() const { return childrenOf(*sceneRoot_); }
std::vector<Node*> Engine::keptRoots() const { return childrenOf(*keptRoot_); }

std::vector<Node*> Engine::allRoots() const {
  auto v = sceneRoots();
  auto k = keptRoots();
  v.insert(v.end(), k.begin(), k.end());
  return v;
}

Node* Engine::find(std::string_view path) const {
  if (Node* n = sceneRoot_->find(path)) return n;
  return keptRoot_->find(path);
}

void Engine::commitStaged(Node& root) {
  assert(root.parent_ == staging_.get());
  root.attach(sceneRoot_.get(), -1);
  root.markPoseDirty();
  root.refreshActiveInHierarchy(true);
}

void Engine::discardStaged(Node& root) {
  assert(root.parent_ == staging_.get());
  destroyNodeNow(root);
}

void Engine::unloadScene() {
  eachSubsystem([&](Subsystem& s) { s.sceneUnloading(); });
  while (sceneRoot_->childCount() > 0) destroyNodeNow(*sceneRoot_->child(sceneRoot_->childCount() - 1));
}

void Engine::destroyKeptNow(Node& root) {
  assert(root.keptAcrossLoads() && !root.parent() && "not a kept root");
  destroyNodeNow(root);
}

// ---- Destruction -------------------------------------------------------------------------------

void Engine::queueDestroy(Node& node) {
  node.destroyQueued_ = true;
  destroyNodes_.emplace_back(node);
}

void Engine::queueDestroy(Component& c) {
  c.destroyQueued_ = true;
  destroyComponents_.emplace_back(c);
}

void Engine::destroyNodeNow(Node& node) {
  // Disable the whole subtree (onDisable), then tell each created component it is going.
  node.destroyQueued_ = true;
  node.refreshActiveInHierarchy(false);
  std::vector<Component*> all;
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (int i = 0; i < n->componentCount(); ++i) all.push_back(n->component(i));
    for (int i = n->childCount() - 1; i >= 0; --i) stack.push_back(n->child(i));
  }
  for (Component* c : all) {
    c->stopAllSequences();
    if (c->created_) c->onDestroy();
  }
  for (Component* c : all)
    if (c->activeSlot_ >= 0) componentLive(*c, false);
  // Sorted once, so that dropping their first-frame entries is not a search of the subtree per
  // entry (a scene unloaded before its first frame has every component queued).
  std::sort(all.begin(), all.end(), std::less<>());
  std::erase_if(firstFrame_, [&](Component* c) {
    return !c || std::binary_search(all.begin(), all.end(), c, std::less<>());
  });
  std::unique_ptr<Node> owned = node.detach();
  owned.reset();
}

void Engine::destroyQueued() {
  // Destroying may queue more (a component's onDestroy destroying another node); loop until done.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& rc : comps) {
      Component* c = rc.get();
      if (!c) continue;
      Node& n = c->node();
      c->refreshLive();
      c->stopAllSequences();
      if (c->created_) c->onDestroy();
      if (c->activeSlot_ >= 0) componentLive(*c, false);
      std::erase(firstFrame_, c);
      auto& v = n.components_;
      auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
      if (it != v.end()) v.erase(it);
    }
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (auto& rn : nodes)
      if (Node* n = rn.get()) destroyNodeNow(*n);
  }
}

// ---- Live component list -----------------------------------------------------------------------

// A component's slot in live_, or one of these while it is not live.
static constexpr int kNeverLive = -1, kWasLive = -2;

void Engine::componentLive(Component& c, bool live) {
  if (live) {
    if (c.activeSlot_ >= 0) return;
    // Its first-frame entry stays queued from its first time live until the call is made, so only
    // that first time queues one: a pooled instance going out and back within a frame, frame after
    // frame, would otherwise add an entry each time that every first-frame pass walks and keeps.
    if (c.activeSlot_ == kNeverLive && !c.firstFrameDone_) firstFrame_.push_back(&c);
    c.activeSlot_ = int(live_.size());
    live_.push_back(&c);
    liveHooks_.push_back(uint8_t(c.idleHooks_ | c.idleHooks_ << kKnownShift));
  } else {
    if (c.activeSlot_ < 0) return;
    live_[size_t(c.activeSlot_)] = nullptr;
    c.activeSlot_ = kWasLive;
    liveHoles_ = true;
  }
}

size_t Engine::liveComponentCount() const {
  return size_t(std::count_if(live_.begin(), live_.end(), [](const Component* c) { return c != nullptr; }));
}

template <class F>
void Engine::eachSubsystem(F&& f) {
  // A subsystem may be created by a hook (a scene load adding the first rigid body), so the walk
  // goes over the ones there at its start: on the stack, as this runs at every moment of a frame.
  constexpr size_t kInline = 48;
  const size_t n = subsystems_.size();
  if (n > kInline) {
    std::vector<Subsystem*> snapshot;
    snapshot.reserve(n);
    for (auto& s : subsystems_) snapshot.push_back(s.get());
    for (Subsystem* s : snapshot) f(*s);
    return;
  }
  std::array<Subsystem*, kInline> snapshot;
  for (size_t i = 0; i < n; ++i) snapshot[i] = subsystems_[i].get();
  for (size_t i = 0; i < n; ++i) f(*snapshot[i]);
}

template <class F>
void Engine::forLive(uint8_t hook, F&& f) {
  // Components made live during the walk wait for the next walk; ones removed leave a hole.
  size_t n = live_.size();
  ++walking_;
  const uint8_t known = uint8_t(hook << kKnownShift);
  constexpr size_t kAhead = 16;  // the walk is bound by memory once the components outgrow the cache
  for (size_t i = 0; i < n; ++i) {
    if (liveHooks_[i] & hook) continue;
    if (i + kAhead < n && !(liveHooks_[i + kAhead] & hook)) __builtin_prefetch(live_[i + kAhead]);
    Component* c = live_[i];
    if (!c) continue;
    f(*c);
    // Only the first call tells whether the hook is the default; the entry is read again as the
    // call may have removed it or grown the list.
    if (!(liveHooks_[i] & known) && live_[i] == c) liveHooks_[i] |= uint8_t(known | (c->idleHooks_ & hook));
  }
  --walking_;
  if (walking_ == 0 && liveHoles_) {
    size_t w = 0;
    for (size_t i = 0; i < live_.size(); ++i)
      if (Component* c = live_[i]) {
        c->activeSlot_ = int(w);
        liveHooks_[w] = liveHooks_[i];
        live_[w++] = c;
      }
    live_.resize(w);
    liveHooks_.resize(w);
    liveHoles_ = false;
  }
}

// ---- Frame -------------------------------------------------------------------------------------

void Engine::physicsStep() {
  time_.inPhysicsStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  forLive(Component::kIdlePhysicsStep, [](Component& c) { c.onPhysicsStep(); });
  eachSubsystem([&](Subsystem& s) { s.physicsStep(time_.fixedDeltaTime); });
  ++physicsSteps_;
  scheduler_.resumePhysics(physicsSteps_);
  time_.inPhysicsStep = false;
}

void Engine::runFirstFrames() {
  // Only components still live get theirs; disabled ones keep waiting for their first frame.
  // The walk's buffer and the queue swap, so both keep their storage from frame to frame.
  std::vector<Component*>& pending = firstFrameWalk_;
  pending.swap(firstFrame_);
  firstFrame_.clear();
  for (Component* c : pending) {
    if (!c) continue;
    if (c->live_ && !c->firstFrameDone_) {
      c->firstFrameDone_ = true;
      c->onFirstFrame();
    } else if (!c->firstFrameDone_) {
      firstFrame_.push_back(c);
    }
  }
  pending.clear();
}

void Engine::frame(float unscaledDeltaTime) {
  Time& t = time_;
  float udt = std::clamp(unscaledDeltaTime, 0.0f, t.maximumDeltaTime);
  t.unscaledDeltaTime = udt;
  float dt = udt * t.timeScale;
  t.unscaledTime += udt;
  t.time += dt;
  ++t.frameCount;
  t.smoothDeltaTime = t.frameCount == 1 ? dt : t.smoothDeltaTime + (dt - t.smoothDeltaTime) * 0.2f;
  scheduler_.setClocks(t.frameCount, physicsSteps_, t.time, t.unscaledTime);

  // The steps as numbered in docs/architecture.md ("One frame"), the one description of the order.
  // 1. Input.
  eachSubsystem([&](Subsystem& s) { s.frameBegin(); });
  // 2. Physics steps that are due on the scaled schedule.
  physicsAccumulator_ += dt;
  double frameTime = t.time;
  t.time = t.fixedTime;
  const double eps = 1e-7;
  int steps = 0;
  while (physicsAccumulator_ + eps >= t.fixedDeltaTime) {
    if (steps++ == t.maximumPhysicsSteps) {
      // Beyond the cap the frame's remaining time is dropped, as a stalled frame's is.
      physicsAccumulator_ = 0;
      break;
    }
    physicsAccumulator_ -= t.fixedDeltaTime;
    t.time = t.fixedTime + t.fixedDeltaTime;
    // A node loaded or created since the last step is set up before the step or its contacts
    // reach it (an enemy must know its roster before a contact can kill it).
    runFirstFrames();
    physicsStep();
  }
  t.time = frameTime;
  t.deltaTime = dt;
  // 3. Before-first-frame calls of the rest (created in the last step, or no step was due).
  runFirstFrames();
  // 4. Per-frame calls.
  forLive(Component::kIdleFrame, [](Component& c) { c.onFrame(); });
  // 5. Tweens, then frame and timed sequences.
  eachSubsystem([&](Subsystem& s) { s.afterOnFrame(); });
  scheduler_.resumeFrame(t.frameCount, t.time, t.unscaledTime);
  // 6. After-frame calls (particles simulate in theirs), then animators, IK, camera rig.
  forLive(Component::kIdleAfterFrame, [](Component& c) { c.onAfterFrame(); });
  eachSubsystem([&](Subsystem& s) { s.afterOnAfterFrame(); });
  // 7. Render.
  eachSubsystem([&](Subsystem& s) { s.render(); });
  // 8. Destruction, then deferred work such as scene loads.
  destroyQueued();
  eachSubsystem([&](Subsystem& s) { s.frameEnd(); });
}

}  // namespace ra
