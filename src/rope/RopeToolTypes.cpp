/*
 * Describes three rope components to the data registry, giving string names to their fields and
 * methods and limits to some numeric fields. registerRopeToolTypes is the way in and passes the
 * one Registry instance to a helper per component. A range() call belongs to the field written
 * directly before it, so the two must be moved together.
 */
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
  // The lower limits keep resolution and blueprint thickness above zero, since the particle
  // spacing is their product: at the smallest 0.01 × 0.001.
  r.component<T>("RopeSettings")
      .field("rope", &T::rope)
      .field("RopeResoluion", &T::RopeResoluion)
      .range(0.01, 100)
      .field("RopeBlueprintThickness", &T::RopeBlueprintThickness)
      .range(1e-3, 10)
      .field("RopeSelfCollisions", &T::RopeSelfCollisions)
      .field("RopeSurfaceCollisions", &T::RopeSurfaceCollisions)
      .field("RopeMeshThickessScale", &T::RopeMeshThickessScale)
      .range(0, 100)
      .field("RopeLayer", &T::RopeLayer)
      .range(0, 31)
      .method("SetRopeData", &T::SetRopeData);
}

void registerRopeBrain(Registry& r) {
  using T = RopeBrain;
  // Both Mu fields are limited to 0..1, while the strain fields may be negative as well as
  // positive.
  r.component<T>("RopeBrain")
      .field("rs", &T::rs)
      .field("rope", &T::rope)
      .field("cursor", &T::cursor)
      .field("CursorMu", &T::CursorMu)
      .range(0, 1)
      .field("SourceMu", &T::SourceMu)
      .range(0, 1)
      .field("Direction", &T::Direction)
      .field("AutoExtendRope", &T::AutoExtendRope)
      .field("AutoRetractRope", &T::AutoRetractRope)
      .field("LerpedStrain", &T::LerpedStrain)
      .range(-1e6, 1e6)
      .field("Strain", &T::Strain)
      .range(-1e6, 1e6)
      .field("MaxStrain", &T::MaxStrain)
      .range(-100, 100)
      .field("MinStrain", &T::MinStrain)
      .range(-100, 100)
      .field("NormalColor", &T::NormalColor)
      .field("StrainedColor", &T::StrainedColor)
      .field("CurrentColor", &T::CurrentColor)
      .field("RopeMaterial", &T::RopeMaterial)
      .method("InitializeCursor", &T::InitializeCursor)
      .method("HandStrainColor", &T::HandStrainColor)
      .method("AutoChangelength", &T::AutoChangelength)
      .method("SuckRope", &T::SuckRope);
}

void registerRopePoint(Registry& r) {
  using T = RopePoint;
  // Pairs each state with its name by hand, so a state added to RopePointStates needs its own
  // entry here.
  r.enumeration<T::RopePointStates>({{"ExtendingRope", T::RopePointStates::ExtendingRope},
                                     {"GettingPulledByRope", T::RopePointStates::GettingPulledByRope}});
  r.component<T>("RopePoint")
      .field("smoothFollower", &T::smoothFollower)
      .field("rb", &T::rb)
      .field("ParticleRb", &T::ParticleRb)
      .field("CapsuleCol", &T::CapsuleCol)
      .field("myState", &T::myState)
      .method("ChangeState", &T::ChangeState)
      .method("ApplyForce", &T::ApplyForce);
}
}  // namespace

void registerRopeToolTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations run, so a repeated call returns at the check above and adds no
  // component twice.
  done = true;
  Registry& r = Registry::instance();
  registerRopeSettings(r);
  registerRopeBrain(r);
  registerRopePoint(r);
}

}  // namespace ra
