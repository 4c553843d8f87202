/*
 * Describes particle settings to the type registry, so that a particle system can be loaded,
 * dumped and called by name. Two codecs give curves and gradients a short form for the simple
 * case, a bare number or a plain colour, and a longer form for the rest. The long form of a
 * gradient is read and written through the description that registerParticleTypes() adds, so that
 * function has to run before such a value is handled.
 */
#include "platform/particles/ParticleTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/particles/ParticleCodecs.h"

namespace ra {

// A number gives a constant and a pair gives a range: 2 becomes MinMaxCurve(2) and [1, 3] becomes
// MinMaxCurve(1, 3). out is assigned only after every number has been read, so a failed read
// leaves it as it was.
bool FieldCodec<MinMaxCurve>::read(const Json& v, MinMaxCurve& out, LoadContext& ctx) {
  if (v.is_number()) {
    double d = 0;
    if (!codec::readNumber(v, d, ctx)) return false;
    out = MinMaxCurve(float(d));
    return true;
  }
  // Length and element types are tested before reading, so [1, 2, 3] falls through to the message
  // at the end, which names both accepted forms.
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    double lo = 0, hi = 0;
    if (!codec::readNumber(v[0], lo, ctx) || !codec::readNumber(v[1], hi, ctx)) return false;
    out = MinMaxCurve(float(lo), float(hi));
    return true;
  }
  return ctx.fail("expected a number or [min, max]");
}

Json FieldCodec<MinMaxCurve>::write(const MinMaxCurve& v, DumpContext&) {
  // Constant mode goes out as the bare number that read() turns back into a constant. Otherwise
  // both ends are written, even when they are equal.
  if (v.mode == MinMaxCurve::Mode::Constant) return v.constantMin;
  return Json::array({v.constantMin, v.constantMax});
}

bool FieldCodec<MinMaxGradient>::read(const Json& v, MinMaxGradient& out, LoadContext& ctx) {
  if (v.is_string() || v.is_array()) {
    Color c;
    if (!FieldCodec<Color>::read(v, c, ctx)) return false;
    out = MinMaxGradient(c);
    return true;
  }
  if (!v.is_object())
    return ctx.fail("expected a colour or {\"mode\": ..., \"color\", \"colorMax\", \"gradient\"}");
  // The object form is filled straight into out, using the fields registered for MinMaxGradient
  // below. Without that registration info is null and the read fails.
  const TypeInfo* info = codec::registeredType(typeid(MinMaxGradient), ctx);
  return info && codec::readObject(*info, &out, v, ctx);
}

Json FieldCodec<MinMaxGradient>::write(const MinMaxGradient& v, DumpContext& ctx) {
  // Color mode collapses to the plain colour, the short form read() accepts, so colorMax and
  // gradient are not written in this mode.
  if (v.mode == MinMaxGradient::Mode::Color) return FieldCodec<Color>::write(v.color, ctx);
  const TypeInfo* info = Registry::instance().find(typeid(MinMaxGradient));
  return info ? codec::writeObject(*info, &v, ctx) : Json(nullptr);
}

void registerParticleTypes() {
  Registry& r = Registry::instance();
  // ParticleSystem is the last type registered below, so finding it means the others are in place
  // too. Keep it last when adding types.
  if (r.find("ParticleSystem")) return;  // once per run, however many callers
  r.enumeration<ParticleShape>({{"Point", ParticleShape::Point},
                                {"Sphere", ParticleShape::Sphere},
                                {"Hemisphere", ParticleShape::Hemisphere},
                                {"Cone", ParticleShape::Cone},
                                {"Circle", ParticleShape::Circle}});
  r.enumeration<SimulationSpace>({{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  r.enumeration<MinMaxGradient::Mode>({{"Color", MinMaxGradient::Mode::Color},
                                       {"Gradient", MinMaxGradient::Mode::Gradient},
                                       {"TwoColors", MinMaxGradient::Mode::TwoColors},
                                       {"RandomColor", MinMaxGradient::Mode::RandomColor}});
  using PS = ParticleSystem;
  r.structure<MinMaxGradient>("MinMaxGradient")
      .field("mode", &MinMaxGradient::mode)
      .field("color", &MinMaxGradient::color)
      .field("colorMax", &MinMaxGradient::colorMax)
      .field("gradient", &MinMaxGradient::gradient);
  // repeatInterval starts just above zero, unlike time and count, so a zero interval lies outside
  // its range.
  r.structure<ParticleBurst>("ParticleBurst")
      // Counts and rates are bounded so data cannot make one frame spawn millions of particles.
      .field("time", &ParticleBurst::time).range(0, 3600)
      .field("count", &ParticleBurst::count).range(0, 10000)
      .field("cycles", &ParticleBurst::cycles).range(0, 100000)
      .field("repeatInterval", &ParticleBurst::repeatInterval).range(0.0001, 3600)
      .field("probability", &ParticleBurst::probability).range(0, 1);
  r.structure<PS::MainModule>("ParticleMainModule")
      .field("duration", &PS::MainModule::duration).range(0.01, 3600)
      .field("looping", &PS::MainModule::looping)
      .field("playOnAwake", &PS::MainModule::playOnAwake)
      .field("startDelay", &PS::MainModule::startDelay)
      .field("startLifetime", &PS::MainModule::startLifetime)
      .field("startSpeed", &PS::MainModule::startSpeed)
      .field("startSize", &PS::MainModule::startSize)
      .field("startColor", &PS::MainModule::startColor)
      .field("gravityModifier", &PS::MainModule::gravityModifier).range(-100, 100)
      .field("simulationSpace", &PS::MainModule::simulationSpace)
      .field("maxParticles", &PS::MainModule::maxParticles).range(0, 100000);
  r.structure<PS::EmissionModule>("ParticleEmissionModule")
      .field("enabled", &PS::EmissionModule::enabled)
      .field("rateOverTime", &PS::EmissionModule::rateOverTime).range(0, 10000)
      .field("bursts", &PS::EmissionModule::bursts);
  r.structure<PS::ShapeModule>("ParticleShapeModule")
      .field("enabled", &PS::ShapeModule::enabled)
      .field("shape", &PS::ShapeModule::shape)
      .field("radius", &PS::ShapeModule::radius).range(0, 1000)
      .field("angle", &PS::ShapeModule::angle).range(0, 180);
  r.component<PS>("ParticleSystem")
      .field("main", &PS::main)
      .field("emission", &PS::emission)
      .field("shape", &PS::shape)
      .field("colorOverLifetimeEnabled", &PS::colorOverLifetimeEnabled)
      .field("colorOverLifetime", &PS::colorOverLifetime)
      .field("sizeOverLifetimeEnabled", &PS::sizeOverLifetimeEnabled)
      .field("sizeOverLifetime", &PS::sizeOverLifetime)
      .method("Play", &PS::playAll)
      .method("Stop", &PS::stopAll)
      .method("Clear", &PS::clearAll);
}

}  // namespace ra
