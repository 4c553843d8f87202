// Plays an animator controller on a skeleton: the current state's clip poses the named nodes below
// the target each frame after all updates, and triggers move between states with a cross-fade.
// Nodes that the current clip does not animate return to the pose they had when first bound.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace ra {

class Animator : public Component {
 public:
  /// Root of the skeleton the clips pose (searched by node name, itself included); missing: own node.
  Ref<Node> target;
  /// Playback rate of every state (1 = clip time).
  float speed = 1;

  /// Plays this controller from its default state; the skeleton is bound again. Null stops playing.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// Fires a trigger: the transition it names from the current state (or from any state) starts its
  /// cross-fade. A trigger no transition knows logs a warning and changes nothing.
  void setTrigger(const std::string& trigger);
  /// Name of the current state (the destination while cross-fading); empty without a controller.
  const std::string& currentState() const;
  /// True while a cross-fade is running.
  bool inTransition() const { return fadeTime_ > 0 && fadeElapsed_ < fadeTime_; }
  /// Seconds the current state has played (scaled by both speeds).
  float stateTime() const { return stateTime_; }

  /// Advances by dt seconds of game time and poses the skeleton (the animator system calls this).
  void advance(float dt);
  /// Finds the animated nodes again (after the skeleton's hierarchy changed).
  void rebind() { bound_ = false; }

  void onEnable() override;
  void onDisable() override;

 private:
  struct Channel {
    Ref<Node> node;
    Quaternion restRotation, fromRotation, rotation;
    Vector3 restPosition, fromPosition, position;
    bool animatesPosition = false, animatesRotation = false;
  };
  void bind();
  int channelFor(const std::string& nodeName, Node& root);
  void sampleState();
  void write();
  void enterState(int state, float fade);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Channel> channels_;
  std::vector<std::vector<int>> trackChannels_;  // per state, per clip track: channel index or -1
  int state_ = -1;
  float stateTime_ = 0;
  float fadeTime_ = 0, fadeElapsed_ = 0;
  bool bound_ = false;
};

}  // namespace ra
