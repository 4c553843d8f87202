// Short trails behind what flies fast: every body on a node with one of Tags (the flung enemies and
// props) gets a trail from the object pool once it passes StartSpeed, carried with it until it
// drops below StopSpeed (or its node goes, as a dead enemy's does), then left to fade and handed
// back. At most MaxTrails at once, so the pool stops growing after its first few; the bodies are
// those of the level at its first frame, in hierarchy order, so runs stay a function of inputs.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"

namespace ra {

class RigidBody;
class TrailRenderer;

class FlingTrails : public Component {
 public:
  /// A node with a TrailRenderer.
  TemplateRef TrailPrefab;
  std::vector<std::string> Tags{"Enemy", "Draggable"};
  /// World units per second.
  float StartSpeed = 9;
  float StopSpeed = 5;
  /// Seconds a left trail is kept before it goes back to the pool (its points' lifetime).
  float FadeSeconds = 0.3f;
  int MaxTrails = 6;

  /// Trails now following a body.
  int activeTrails() const;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  struct Tracked {
    Ref<RigidBody> body;
    Ref<TrailRenderer> trail;
  };
  void release(Tracked& t);

  std::vector<Tracked> tracked_;
};

}  // namespace ra
