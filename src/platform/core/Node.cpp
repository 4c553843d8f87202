/*
 * Maintains the node tree together with two cached results, world pose and activity. Pose writes
 * go to the engine's pose store, which marks the node and its descendants dirty; world reads then
 * recompute through updateWorld() on demand. Activity is instead pushed down at once, flags first
 * and component hooks after. Moves within the tree pass through detach(), which hands the owning
 * pointer to the caller for reinsertion. Internally parent_ may be a hidden root, while parent()
 * reports null there.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace ra {

Node::Node(Engine& engine, std::string n)
    : pose_(engine.poses_.take(*this)), engine_(&engine), name(std::move(n)) {}

// The constructor is private, so std::make_unique cannot call it.
std::unique_ptr<Node> Node::make(Engine& engine, std::string n) {
  return std::unique_ptr<Node>(new Node(engine, std::move(n)));
}

Node::~Node() {
  // Children first, then components, so a component never outlives the nodes below it.
  children_.clear();
  components_.clear();
  // Given back last, since children and components may still read this pose while they are
  // destroyed.
  engine_->poses_.give(pose_);
}

Node* Node::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

Node& Node::createChild(std::string childName, bool active) {
  auto n = make(*engine_, std::move(childName));
  n->activeSelf_ = active;
  Node& ref = *n;
  n->parent_ = this;
  children_.push_back(std::move(n));
  // PoseStore::changed() walks down only when this is set; without it the child would keep a stale
  // world pose.
  pose_->hasChildren = true;
  // A new node starts with activeInHierarchy_ false, so an active child under an active parent
  // flips here and its flag becomes true.
  ref.refreshActiveInHierarchy(activeInHierarchy_);
  return ref;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return 0;
}

// The index counts the siblings without this node: moving A to 2 in A, B, C first leaves B, C and
// then gives B, C, A. Out of range values are clamped.
void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto self = detach();
  Node* p = self->parent_;
  index = std::clamp(index, 0, int(p->children_.size()));
  p->children_.insert(p->children_.begin() + index, std::move(self));
  // detach() cleared the flag if this was the only child.
  p->pose_->hasChildren = true;
}

// Needs a non-null parent_ and leaves it unchanged. The returned pointer is the sole owner, so
// dropping it destroys the whole subtree.
std::unique_ptr<Node> Node::detach() {
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
  assert(it != sib.end());
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  parent_->pose_->hasChildren = !sib.empty();
  return self;
}

// Moves ownership and links only; setParent() deals with pose and activity itself. A negative or
// too large index appends.
void Node::attach(Node* newParent, int index) {
  auto self = detach();
  parent_ = newParent;
  auto& sib = newParent->children_;
  if (index < 0 || index > int(sib.size())) index = int(sib.size());
  sib.insert(sib.begin() + index, std::move(self));
  newParent->pose_->hasChildren = true;
}

void Node::setParent(Node* newParent, bool keepWorldPose) {
  Node* target = newParent ? newParent : engine_->sceneRoot_.get();
  if (target == parent_) return;
  // A cycle would leave the nodes owning each other, cut off from the tree, and upward walks would
  // not end.
  assert(target != this && !isAncestorOf(*target) && "a node cannot be parented under itself");
  // Read before the move, because afterwards the same calls would compute against the new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  attach(target, -1);
  if (keepWorldPose) {
    Node* p = parent();
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    Quaternion pr = p ? p->rotation() : Quaternion::identity();
    // Solves world = parent * local for the local values. With an unrotated parent at x 10 and
    // scale 2, a node at world x 14 and scale 1 gets local x 2 and scale 0.5.
    pose_->localRotation = (pr.inverse() * wr).normalized();
    pose_->localPosition = p ? p->inverseTransformPoint(wp) : wp;
    // A zero parent scale cannot be divided out, so that axis takes the world scale as its local
    // one.
    pose_->localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                         ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  // Needed even when the local values stay, as they now mean a different world pose.
  markPoseDirty();
  // Comes after the pose work, so hooks that run here see the node in its final place.
  refreshActiveInHierarchy(target->activeInHierarchy_);
}

// An empty path returns this node. Among children of equal name the first one not queued for
// destruction is taken, with no return to try a later one.
Node* Node::find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : n->children_)
      if (c->name == part && !c->destroyQueued_) {
        next = c.get();
        break;
      }
    n = next;
    // A trailing slash leaves an empty rest, so "A/" finds the same node as "A".
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(n);
}

std::string Node::path() const {
  std::string p = name;
  for (const Node* n = parent(); n; n = n->parent()) p = n->name + "/" + p;
  return p;
}

int Node::depth() const {
  int d = 0;
  for (const Node* n = parent(); n; n = n->parent()) ++d;
  return d;
}

// Strict: a node is not its own ancestor, which is why setParent() tests that case separately.
// Follows parent_, so hidden roots count too.
bool Node::isAncestorOf(const Node& other) const {
  for (const Node* n = other.parent_; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

// ---- Activity ----------------------------------------------------------------------------------

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent the combined flag stays false, so only activeSelf_ changes and no
  // hook runs.
  refreshActiveInHierarchy(parent_ && parent_->activeInHierarchy_);
}

// The nodes one change of activity flipped, in walk order. A change mostly flips a node and a few
// below it (every pooled spawn and return is one), so those fit inline and allocate nothing.
struct Node::ActivationList {
  static constexpr size_t kInline = 16;
  Node* first[kInline];
  std::vector<Node*> rest;
  size_t size = 0;
  void push(Node* n) {
    if (size < kInline)
      first[size] = n;
    else
      rest.push_back(n);
    ++size;
  }
  // Continues from the inline array into the vector: index 15 is first[15], index 16 is rest[0].
  Node* operator[](size_t i) const { return i < kInline ? first[i] : rest[i - kInline]; }
};

void Node::refreshActiveInHierarchy(bool parentActive) {
  // Flags first for the whole subtree, hooks second: a component's onCreate or onEnable already
  // sees every node below it as active, whatever the order of the walk.
  ActivationList changed;
  updateActiveFlags(parentActive, changed);
  for (size_t k = 0; k < changed.size; ++k) {
    Node* n = changed[k];
    // Indices, not iterators: a hook may add components while we walk.
    for (size_t i = 0; i < n->components_.size(); ++i) n->components_[i]->refreshLive();
  }
}

void Node::updateActiveFlags(bool parentActive, ActivationList& changed) {
  bool now = parentActive && activeSelf_ && !destroyQueued_;
  // A child's flag depends on its ancestors only through this one, so if it stays the same nothing
  // below can change and the subtree is skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push(this);
  for (auto& c : children_) c->updateActiveFlags(now, changed);
}

// ---- Transform ---------------------------------------------------------------------------------

void Node::markPoseDirty() { engine_->poses_.changed(*pose_); }

// Each call goes back through PoseStore::changed(), which returns here for children with children
// of their own. Nodes already dirty are walked again, because their versions must still move.
void Node::markChildrenPoseDirty() {
  for (auto& c : children_) c->markPoseDirty();
}

void Node::updateWorld() const {
  // Any ancestor's change marks this node dirty as well, so a clean flag alone proves the cache is
  // current.
  if (!pose_->worldDirty) return;
  const Node* p = parent();
  if (!p) {
    worldPosition_ = pose_->localPosition;
    worldRotation_ = pose_->localRotation;
    worldScale_ = pose_->localScale;
  } else {
    // The parent's cached values are read directly below, so they must be brought up to date
    // first.
    p->updateWorld();
    worldRotation_ = (p->worldRotation_ * pose_->localRotation).normalized();
    // Scale, then rotate, then move: local x 3 under an unrotated parent at x 1 with scale 2 lands
    // at world x 7.
    worldPosition_ =
        p->worldPosition_ + p->worldRotation_ * Vector3::scale(p->worldScale_, pose_->localPosition);
    worldScale_ = Vector3::scale(p->worldScale_, pose_->localScale);
  }
  pose_->worldDirty = false;
}

void Node::setLocalPosition(Vector3 p) {
  assert(p.isFinite());
  pose_->localPosition = p;
  markPoseDirty();
}
void Node::setLocalRotation(Quaternion q) {
  assert(q.isFinite());
  pose_->localRotation = q.normalized();
  markPoseDirty();
}
void Node::setLocalScale(Vector3 s) {
  assert(s.isFinite());
  pose_->localScale = s;
  markPoseDirty();
}

Vector3 Node::position() const {
  updateWorld();
  return worldPosition_;
}
Quaternion Node::rotation() const {
  updateWorld();
  return worldRotation_;
}
Vector3 Node::lossyScale() const {
  updateWorld();
  return worldScale_;
}

void Node::setPosition(Vector3 p) {
  const Node* par = parent();
  setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Node::setRotation(Quaternion q) {
  const Node* par = parent();
  setLocalRotation(par ? par->rotation().inverse() * q : q);
}

// Writes both values before marking once, so the subtree is walked one time and the version moves
// by one.
void Node::setPositionAndRotation(Vector3 p, Quaternion q) {
  const Node* par = parent();
  if (par) {
    pose_->localPosition = par->inverseTransformPoint(p);
    pose_->localRotation = (par->rotation().inverse() * q).normalized();
  } else {
    pose_->localPosition = p;
    pose_->localRotation = q.normalized();
  }
  markPoseDirty();
}

Vector3 Node::transformPoint(Vector3 local) const {
  updateWorld();
  return worldPosition_ + worldRotation_ * Vector3::scale(worldScale_, local);
}

// Undoes transformPoint() in reverse order: move, rotation, scale. An axis with zero scale has no
// inverse and yields 0 instead of infinity.
Vector3 Node::inverseTransformPoint(Vector3 world) const {
  updateWorld();
  Vector3 v = worldRotation_.inverse() * (world - worldPosition_);
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return {v.x * inv(worldScale_.x), v.y * inv(worldScale_.y), v.z * inv(worldScale_.z)};
}

void Node::lookAt(Vector3 worldPoint, Vector3 upDir) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (d.sqrLength() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(d, upDir));
}

// ---- Components --------------------------------------------------------------------------------

Component& Node::addComponent(std::unique_ptr<Component> c) {
  assert(c && !c->node_);
  c->node_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Runs once the component is linked and stored, so a hook can already reach the node and find
  // the component on it. The reference survives further additions, since the vector moves only the
  // owning pointers.
  ref.refreshLive();
  return ref;
}

// ---- Lifetime ----------------------------------------------------------------------------------

void Node::destroy() {
  if (destroyQueued_) return;
  engine_->queueDestroy(*this);
}

// Climbs to the topmost visible node first, so a call on a deep child keeps its entire tree.
void Node::keepAcrossLoads() {
  Node* root = this;
  while (root->parent()) root = root->parent();
  if (root->parent_ == engine_->keptRoot_.get()) return;
  root->attach(engine_->keptRoot_.get(), -1);
}

bool Node::keptAcrossLoads() const {
  const Node* root = this;
  while (root->parent()) root = root->parent();
  return root->parent_ == engine_->keptRoot_.get();
}

}  // namespace ra
