#include "platform/render/RenderTypes.h"

#include "platform/data/Registry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleCodecs.h"
#include "platform/render/TrailRenderer.h"

namespace ra {

bool FieldCodec<MinMaxCurve>::read(const Json& v, MinMaxCurve& out, LoadContext& ctx) {
  if (v.is_number()) {
    double d = 0;
    if (!codec::readNumber(v, d, ctx)) return false;
    out = MinMaxCurve(float(d));
    return true;
  }
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    double lo = 0, hi = 0;
    if (!codec::readNumber(v[0], lo, ctx) || !codec::readNumber(v[1], hi, ctx)) return false;
    out = MinMaxCurve(float(lo), float(hi));
    return true;
  }
  return ctx.fail("expected a number or [min, max]");
}

Json FieldCodec<MinMaxCurve>::write(const MinMaxCurve& v, DumpContext&) {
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
  const TypeInfo* info = codec::registeredType(typeid(MinMaxGradient), ctx);
  return info && codec::readObject(*info, &out, v, ctx);
}

Json FieldCodec<MinMaxGradient>::write(const MinMaxGradient& v, DumpContext& ctx) {
  if (v.mode == MinMaxGradient::Mode::Color) return FieldCodec<Color>::write(v.color, ctx);
  const TypeInfo* info = Registry::instance().find(typeid(MinMaxGradient));
  return info ? codec::writeObject(*info, &v, ctx) : Json(nullptr);
}

namespace {

struct MaterialColorProperty {
  std::string name;
  Color color;
};
struct MaterialFloatProperty {
  std::string name;
  float value = 0;
};

template <class T>
TypeBuilder<T> rendererFields(TypeBuilder<T> b) {
  return b
      .property(
          "material", [](const T& r) { return r.sharedMaterial(); },
          [](T& r, const MaterialRef& m) { r.setSharedMaterial(m); })
      .property(
          "castShadows", [](const T& r) { return r.castShadows; }, [](T& r, bool v) { r.castShadows = v; })
      .property(
          "receiveShadows", [](const T& r) { return r.receiveShadows; },
          [](T& r, bool v) { r.receiveShadows = v; });
}

void registerEnums() {
  Registry& r = Registry::instance();
  r.enumeration<ShaderKind>({{"ToonLit", ShaderKind::ToonLit},
                             {"Unlit", ShaderKind::Unlit},
                             {"Particle", ShaderKind::Particle},
                             {"UI", ShaderKind::UI}});
  std::vector<std::pair<std::string, PrimitiveMesh>> meshes;
  for (int i = 0; i <= int(PrimitiveMesh::Custom); ++i)
    meshes.emplace_back(std::string(primitiveName(PrimitiveMesh(i))), PrimitiveMesh(i));
  r.enumeration<PrimitiveMesh>(meshes);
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
}

void registerMaterial() {
  Registry& r = Registry::instance();
  r.structure<MaterialColorProperty>("MaterialColorProperty")
      .field("name", &MaterialColorProperty::name)
      .field("color", &MaterialColorProperty::color);
  r.structure<MaterialFloatProperty>("MaterialFloatProperty")
      .field("name", &MaterialFloatProperty::name)
      .field("value", &MaterialFloatProperty::value);
  r.asset<Material>("Material")
      .field("name", &Material::name)
      .field("shader", &Material::shader)
      .property(
          "color", [](const Material& m) { return m.color(); }, [](Material& m, Color c) { m.setColor(c); })
      .property(
          "colors",
          [](const Material& m) {
            std::vector<MaterialColorProperty> out;
            for (auto& [k, c] : m.colors()) out.push_back({k, c});
            return out;
          },
          [](Material& m, const std::vector<MaterialColorProperty>& v) {
            for (auto& p : v) m.setColor(p.name, p.color);
          })
      .property(
          "floats",
          [](const Material& m) {
            std::vector<MaterialFloatProperty> out;
            for (auto& [k, f] : m.floats()) out.push_back({k, f});
            return out;
          },
          [](Material& m, const std::vector<MaterialFloatProperty>& v) {
            for (auto& p : v) m.setFloat(p.name, p.value);
          });
}

void registerParticles() {
  Registry& r = Registry::instance();
  using PS = ParticleSystem;
  r.structure<MinMaxGradient>("MinMaxGradient")
      .field("mode", &MinMaxGradient::mode)
      .field("color", &MinMaxGradient::color)
      .field("colorMax", &MinMaxGradient::colorMax)
      .field("gradient", &MinMaxGradient::gradient);
  r.structure<ParticleBurst>("ParticleBurst")
      .field("time", &ParticleBurst::time)
      .field("count", &ParticleBurst::count)
      .field("cycles", &ParticleBurst::cycles)
      .field("repeatInterval", &ParticleBurst::repeatInterval)
      .field("probability", &ParticleBurst::probability);
  r.structure<PS::MainModule>("ParticleMainModule")
      .field("duration", &PS::MainModule::duration)
      .field("looping", &PS::MainModule::looping)
      .field("playOnAwake", &PS::MainModule::playOnAwake)
      .field("startDelay", &PS::MainModule::startDelay)
      .field("startLifetime", &PS::MainModule::startLifetime)
      .field("startSpeed", &PS::MainModule::startSpeed)
      .field("startSize", &PS::MainModule::startSize)
      .field("startColor", &PS::MainModule::startColor)
      .field("gravityModifier", &PS::MainModule::gravityModifier)
      .field("simulationSpace", &PS::MainModule::simulationSpace)
      .field("maxParticles", &PS::MainModule::maxParticles);
  r.structure<PS::EmissionModule>("ParticleEmissionModule")
      .field("enabled", &PS::EmissionModule::enabled)
      .field("rateOverTime", &PS::EmissionModule::rateOverTime)
      .field("bursts", &PS::EmissionModule::bursts);
  r.structure<PS::ShapeModule>("ParticleShapeModule")
      .field("enabled", &PS::ShapeModule::enabled)
      .field("shape", &PS::ShapeModule::shape)
      .field("radius", &PS::ShapeModule::radius)
      .field("angle", &PS::ShapeModule::angle);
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
  rendererFields(r.component<ParticleSystemRenderer>("ParticleSystemRenderer"))
      .field("trailMaterial", &ParticleSystemRenderer::trailMaterial)
      .field("additive", &ParticleSystemRenderer::additive);
}

}  // namespace

void registerRenderTypes() {
  Registry& r = Registry::instance();
  if (r.find("MeshRenderer")) return;  // once per run, however many callers
  registerEnums();
  registerMaterial();
  rendererFields(r.component<MeshRenderer>("MeshRenderer")).field("mesh", &MeshRenderer::mesh);
  r.component<OutlineRenderer>("OutlineRenderer")
      .field("color", &OutlineRenderer::color)
      .field("width", &OutlineRenderer::width);
  r.component<DirectionalLight>("DirectionalLight")
      .field("color", &DirectionalLight::color)
      .field("intensity", &DirectionalLight::intensity)
      .field("shadowStrength", &DirectionalLight::shadowStrength);
  rendererFields(r.component<LineRenderer>("LineRenderer"))
      .field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("loop", &LineRenderer::loop)
      .field("widthMultiplier", &LineRenderer::widthMultiplier)
      .field("widthCurve", &LineRenderer::widthCurve)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor);
  rendererFields(r.component<TrailRenderer>("TrailRenderer"))
      .field("time", &TrailRenderer::time)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("widthMultiplier", &TrailRenderer::widthMultiplier)
      .field("widthCurve", &TrailRenderer::widthCurve)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("emitting", &TrailRenderer::emitting);
  registerParticles();
}

}  // namespace ra
