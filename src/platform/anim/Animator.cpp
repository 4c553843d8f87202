/*
 * Poses a skeleton by sampling the current state's clip into per-node channels and then writing
 * the channels to the nodes. advance keeps a fixed order: bind if needed, move the clocks,
 * sampleState, write. setTrigger only switches the state and freezes the pose to fade from; the
 * nodes move at the next advance. trackChannels_ links each state's tracks to the channels, so
 * both are rebuilt together in bind.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ra {

namespace {

Node* findByName(Node& root, const std::string& name) {
  if (root.name == name) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (Node* n = findByName(*root.child(i), name)) return n;
  return nullptr;
}

}  // namespace

void Animator::onEnable() { engine().subsystem<AnimatorSystem>().add(*this); }

// State, clock and channels are kept, so enabling again resumes where playback stopped.
void Animator::onDisable() {
  if (auto* s = engine().findSubsystem<AnimatorSystem>()) s->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Return the old skeleton to its rest pose so that the new controller binds the same rest.
  for (Channel& c : channels_) {
    if (Node* n = c.node.get()) {
      n->setLocalPosition(c.restPosition);
      n->setLocalRotation(c.restRotation);
    }
  }
  channels_.clear();
  trackChannels_.clear();
  bound_ = false;
  // Makes the next bind pick the default state and clear the clocks; until then currentState
  // returns an empty name.
  state_ = -1;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states[size_t(state_)].name : none;
}

// States that animate the same node share one channel, which lets a fade blend between their
// clips. A name not found gives -1; of several nodes with that name, the first in depth-first
// order is taken.
int Animator::channelFor(const std::string& nodeName, Node& root) {
  Node* n = findByName(root, nodeName);
  if (!n) return -1;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].node.get() == n) return int(i);
  Channel c;
  c.node = n;
  c.restPosition = c.position = c.fromPosition = n->localPosition();
  c.restRotation = c.rotation = c.fromRotation = n->localRotation();
  channels_.push_back(c);
  return int(channels_.size()) - 1;
}

void Animator::bind() {
  bound_ = true;
  if (!controller_) return;
  Node* root = target ? target.get() : &node();
  // Keep the rest pose of nodes bound before: a rebind must not take an animated pose as rest.
  std::vector<Channel> old = std::move(channels_);
  channels_.clear();
  trackChannels_.assign(controller_->states.size(), {});
  for (size_t s = 0; s < controller_->states.size(); ++s) {
    for (const ClipTrack& t : controller_->states[s].clip->tracks) {
      int ch = channelFor(t.node, *root);
      trackChannels_[s].push_back(ch);
      if (ch < 0) continue;
      // Collected over all states, so write also returns a node to rest in a state whose clip
      // leaves it alone, while a property that no clip animates is not written.
      channels_[size_t(ch)].animatesPosition |= !t.positions.empty();
      channels_[size_t(ch)].animatesRotation |= !t.rotations.empty();
    }
  }
  for (Channel& c : channels_)
    for (const Channel& o : old)
      if (o.node.get() == c.node.get()) {
        c.restPosition = o.restPosition;
        c.restRotation = o.restRotation;
      }
  // A rebind keeps the running state and its clock; only a newly set controller starts at its
  // default state.
  if (state_ < 0) {
    state_ = controller_->stateIndex(controller_->defaultState);
    stateTime_ = 0;
    fadeTime_ = fadeElapsed_ = 0;
  }
  // Fills the channels with the state's pose at once, since setTrigger may bind and then copy that
  // pose as the start of a fade.
  sampleState();
}

void Animator::sampleState() {
  for (Channel& c : channels_) {
    c.position = c.restPosition;
    c.rotation = c.restRotation;
  }
  const AnimationClip& clip = *controller_->states[size_t(state_)].clip;
  float t = clip.wrapTime(stateTime_);
  const auto& map = trackChannels_[size_t(state_)];
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    if (map[i] < 0) continue;
    Channel& c = channels_[size_t(map[i])];
    const ClipTrack& track = clip.tracks[i];
    if (!track.positions.empty()) c.position = track.samplePosition(t);
    if (!track.rotations.empty()) c.rotation = track.sampleRotation(t);
  }
  if (!inTransition()) return;
  // At 0.1 s into a 0.25 s fade, w is 0.4: 40% of the way from the frozen old pose to the new one.
  // Channels the new clip does not animate fade to rest.
  float w = fadeElapsed_ / fadeTime_;
  for (Channel& c : channels_) {
    c.position = Vector3::lerp(c.fromPosition, c.position, w);
    c.rotation = Quaternion::slerp(c.fromRotation, c.rotation, w);
  }
}

void Animator::write() {
  for (const Channel& c : channels_) {
    Node* n = c.node.get();
    if (!n) continue;
    if (c.animatesPosition) n->setLocalPosition(c.position);
    if (c.animatesRotation) n->setLocalRotation(c.rotation);
  }
}

void Animator::advance(float dt) {
  if (!controller_) return;
  if (!bound_) bind();
  if (state_ < 0) return;
  stateTime_ += dt * speed * controller_->states[size_t(state_)].speed;
  // Neither speed factor applies here, so a 0.25 s fade takes 0.25 s of dt even at speed 2.
  if (fadeTime_ > 0) fadeElapsed_ += dt;
  sampleState();
  write();
}

void Animator::enterState(int state, float fade) {
  // Fade from the pose last shown, whatever mix it was, so a trigger during a fade never jumps.
  for (Channel& c : channels_) {
    c.fromPosition = c.position;
    c.fromRotation = c.rotation;
  }
  state_ = state;
  stateTime_ = 0;
  fadeTime_ = fade;
  fadeElapsed_ = 0;
}

void Animator::setTrigger(const std::string& trigger) {
  if (!controller_ || !controller_->knowsTrigger(trigger)) {
    Log::warning("Animator on \"" + node().path() + "\": unknown trigger \"" + trigger + "\"");
    return;
  }
  // The lookup below needs a current state, and before the first bind state_ is still -1.
  if (!bound_) bind();
  const AnimatorTransition* t = controller_->transitionFor(trigger, state_);
  if (!t) return;  // known, but not from this state
  int to = controller_->stateIndex(t->to);
  if (to == state_) return;  // already there (or fading in): restarting would stutter
  enterState(to, t->fade);
}

}  // namespace ra
