// A platform service driven by the frame loop (physics world, rope solver, tweens, animators,
// camera rig, renderer, scene manager). Each gets the hooks of the moments it works in.
#pragma once

namespace ra {

class Engine;

/// The run order of the engine's services within every moment of the frame, first to last: the one
/// place that order is decided. Each service names its own slot, so the order in which services
/// happen to be created never decides. The moments a slot matters in are noted after it.
enum class ServiceSlot {
  ReadInput,        ///< frameBegin: the frame's input events, before anything reads the pointer
  RouteUiPointer,   ///< frameBegin: the pointer offered to the UI event system, after input
  PoseAnimators,    ///< afterOnAfterFrame: animators pose their skeletons
  SolveIk,          ///< afterOnAfterFrame: IK on the animated poses
  MoveCameraRig,    ///< afterOnAfterFrame: the virtual camera follows the final poses
  StepRigidBodies,  ///< physicsStep: 3D bodies, before anything that collides with them
  Ui,               ///< sceneUnloading: the UI lets go of the scene before the pool unloads
  Cameras,          ///< (no frame work) screen size and the main camera
  Device,           ///< (no frame work) vibration, current platform
  Store,            ///< (no frame work) the persistent store
  RecordAnalytics,  ///< frameBegin: analytics events queued before initialisation are written
  RecordSocial,     ///< frameBegin: the same for social events
  AdvanceTweens,    ///< afterOnFrame: tweens move before pooled instances go back
  ReturnPooled,     ///< afterOnFrame, sceneUnloading, frameEnd: delayed returns to the pool
  ClearDebugLines,  ///< frameEnd: lines of this frame dropped once drawn
  Step2dBodies,     ///< physicsStep: 2D bodies
  StepRopes,        ///< physicsStep: ropes, after the bodies they collide with
  Render,           ///< render
  MixAudio,         ///< frameEnd: the frame's sound mixed, after everything that plays sounds
  LoadScenes,       ///< frameEnd: deferred scene loads, after every other service's frame end
};

/// A slot as the number order() returns. Slots are ten apart so that a measuring probe (the
/// benchmarks') can sit between two services.
constexpr int serviceOrder(ServiceSlot slot) { return static_cast<int>(slot) * 10; }

/// Every service is single-threaded with its engine: all its calls come from the thread that runs
/// Engine::frame.
class Subsystem {
 public:
  /// Runs when the engine is destroyed, after every node is gone.
  virtual ~Subsystem() = default;
  /// Where this service runs within each moment: serviceOrder(its slot). Lower runs first.
  virtual int order() const = 0;
  /// Start of the frame, before the physics steps (input).
  virtual void frameBegin() {}
  /// The simulation of one fixed step, after every component's physics-step call.
  virtual void physicsStep(float /*dt*/) {}
  /// After every component's onFrame, before the frame's timed sequences resume and before any
  /// onAfterFrame (tweens, pool returns).
  virtual void afterOnFrame() {}
  /// After every component's onAfterFrame (animators, IK, virtual camera).
  virtual void afterOnAfterFrame() {}
  /// Drawing, when there is a target.
  virtual void render() {}
  /// After the frame's destructions (deferred scene loads).
  virtual void frameEnd() {}
  /// The scene is about to be unloaded (nodes still alive).
  virtual void sceneUnloading() {}
};

}  // namespace ra
