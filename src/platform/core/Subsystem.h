// A platform service driven by the frame loop (physics world, rope solver, tweens, animators,
// camera rig, renderer, scene manager). Each gets the hooks of the moments it works in.
#pragma once

namespace ra {

class Engine;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Lower runs first within a moment (rigid bodies 0 before ropes 10, for example).
  virtual int order() const { return 0; }
  /// Start of the frame, before the physics steps (input).
  virtual void frameBegin() {}
  /// The simulation of one fixed step, after every component's physics-step call.
  virtual void physicsStep(float /*dt*/) {}
  /// After the per-frame calls (tweens).
  virtual void afterFrameCalls() {}
  /// After the after-all-updates calls (animators, particles, virtual camera).
  virtual void lateFrame() {}
  /// Drawing, when there is a target.
  virtual void render() {}
  /// After the frame's destructions (deferred scene loads).
  virtual void frameEnd() {}
  /// The scene is about to be unloaded (nodes still alive).
  virtual void sceneUnloading() {}
};

}  // namespace ra
