#include "rope/RopeToolTypes.h"

#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "rope/RopeBrain.h"
#include "rope/RopePoint.h"
#include "rope/RopeSettings.h"

namespace ra {

namespace {
void registerRopeSettings(Registry& r) {
  using T = RopeSettings;
  r.component<T>("RopeSettings")
      .field("rope", &T::rope)
      .describe("The rope the settings are applied to before its first frame.")
      .field("RopeResoluion", &T::RopeResoluion)
      .describe("Blueprint resolution written into the rope's blueprint (particles per world unit, scaled).")
      .range(0.01, 100)
      .field("RopeBlueprintThickness", &T::RopeBlueprintThickness)
      .describe("Blueprint thickness of the rope's particles (world units).")
      .range(1e-3, 10)
      .field("RopeSelfCollisions", &T::RopeSelfCollisions)
      .describe("The rope's particles collide with each other.")
      .field("RopeSurfaceCollisions", &T::RopeSurfaceCollisions)
      .describe("The rope collides along its surface, not only at its particles.")
      .field("RopeMeshThickessScale", &T::RopeMeshThickessScale)
      .describe("Multiplies the drawn thickness of the rope's mesh.")
      .range(0, 100)
      .field("RopeLayer", &T::RopeLayer)
      .describe("Layer (0 to 31) given to the rope's node.")
      .range(0, 31)
      .method("SetRopeData", &T::SetRopeData);
}

void registerRopeBrain(Registry& r) {
  using T = RopeBrain;
  r.component<T>("RopeBrain")
      .field("rs", &T::rs)
      .describe("The rope settings whose rope this drives.")
      .field("rope", &T::rope)
      .describe("The rope whose length and strain are driven.")
      .field("cursor", &T::cursor)
      .describe(
          "Changes the rope's rest length; its cursor and source points are set from CursorMu and SourceMu.")
      .field("CursorMu", &T::CursorMu)
      .describe("Where along the rope (0 start, 1 end) length is added or removed.")
      .range(0, 1)
      .field("SourceMu", &T::SourceMu)
      .describe("Where along the rope (0 start, 1 end) new length is taken from.")
      .range(0, 1)
      .field("Direction", &T::Direction)
      .describe("The cursor adds length toward the rope's end (false: toward its start).")
      .field("AutoExtendRope", &T::AutoExtendRope)
      .describe("Adapt the length to the strain each physics step.")
      .field("AutoRetractRope", &T::AutoRetractRope)
      .describe("Shorten continuously; wins over AutoExtendRope and suspends the strain measurement.")
      .field("LerpedStrain", &T::LerpedStrain)
      .describe("Strain smoothed over frames; compared with MaxStrain and MinStrain.")
      .range(-1e6, 1e6)
      .field("Strain", &T::Strain)
      .describe("Current length / rest length - 1, measured each physics step.")
      .range(-1e6, 1e6)
      .field("MaxStrain", &T::MaxStrain)
      .describe("LerpedStrain above which the rope is lengthened by a quarter unit.")
      .range(-100, 100)
      .field("MinStrain", &T::MinStrain)
      .describe("LerpedStrain below which the rope is shortened by a quarter unit.")
      .range(-100, 100)
      .field("NormalColor", &T::NormalColor)
      .describe("The rope's colour at strain 0.")
      .field("StrainedColor", &T::StrainedColor)
      .describe("The rope's colour at strain 1 and above.")
      .field("CurrentColor", &T::CurrentColor)
      .describe("Readout: the rope's tint this frame, from NormalColor toward StrainedColor.")
      .field("RopeMaterial", &T::RopeMaterial)
      .describe("Tinted each frame; the rope renderer's own instance when it draws with this material.")
      .method("InitializeCursor", &T::InitializeCursor)
      .method("HandStrainColor", &T::HandStrainColor)
      .method("AutoChangelength", &T::AutoChangelength)
      .method("SuckRope", &T::SuckRope);
}

void registerRopePoint(Registry& r) {
  using T = RopePoint;
  r.enumeration<T::RopePointStates>({{"ExtendingRope", T::RopePointStates::ExtendingRope},
                                     {"GettingPulledByRope", T::RopePointStates::GettingPulledByRope}});
  r.component<T>("RopePoint")
      .field("smoothFollower", &T::smoothFollower)
      .describe("Moves the point after its target while the rope is extending; switched off while pulled.")
      .field("rb", &T::rb)
      .describe("The point's body: kinematic trigger while extending, dynamic and solid while pulled.")
      .field("ParticleRb", &T::ParticleRb)
      .describe("Couples the body to the rope's particle.")
      .field("CapsuleCol", &T::CapsuleCol)
      .describe("The point's collider; a trigger while extending.")
      .field("myState", &T::myState)
      .describe("The state last set; nothing switches until ChangeState is called.")
      .method("ChangeState", &T::ChangeState)
      .method("ApplyForce", &T::ApplyForce);
}
}  // namespace

void registerRopeToolTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerRopeSettings(r);
  registerRopeBrain(r);
  registerRopePoint(r);
}

}  // namespace ra
