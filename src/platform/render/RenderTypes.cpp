/*
 * Describes the rendering enums, the material asset and the renderer components to the Registry,
 * so that they can be read and written by name. Each description is a chain on a TypeBuilder,
 * which ties a name to a member or to a getter and setter pair. registerRenderTypes() is the only
 * entry point: it registers enums and materials, then components, and brings in the particle types
 * before their renderer.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace ra {

namespace {

// One named colour of a material as a plain record, because the registry describes the material's
// colours as a list and not as a map. MaterialFloatProperty does the same for numbers.
struct MaterialColorProperty {
  std::string name;
  Color color;
};
struct MaterialFloatProperty {
  std::string name;
  float value = 0;
};

// Adds the fields that the mesh, line, trail and particle renderers have in common. It works on
// any T with these members and needs no shared base class. The builder is returned so that the
// caller can go on with fields of its own.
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
  // Walks the values from 0 up to and including Custom, so the enumerators must be contiguous and
  // Custom must stay the last; one added after it would have no name here.
  for (int i = 0; i <= int(PrimitiveMesh::Custom); ++i)
    meshes.emplace_back(std::string(primitiveName(PrimitiveMesh(i))), PrimitiveMesh(i));
  r.enumeration<PrimitiveMesh>(meshes);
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
            // The map is flattened into name and value records, one for each entry.
            for (auto& [k, c] : m.colors()) out.push_back({k, c});
            return out;
          },
          [](Material& m, const std::vector<MaterialColorProperty>& v) {
            // Entries are set one by one on top of what the material has: a colour that the list
            // does not name keeps its value, and an empty list changes nothing.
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
            // Merges like the colours above, leaving unnamed values as they are.
            for (auto& p : v) m.setFloat(p.name, p.value);
          });
}


}  // namespace

void registerRenderTypes() {
  Registry& r = Registry::instance();
  // The MeshRenderer entry serves as the mark that this has run, so that name must stay registered
  // below, or a second call would register everything again.
  if (r.find("MeshRenderer")) return;  // once per run, however many callers
  registerEnums();
  registerMaterial();
  rendererFields(r.component<MeshRenderer>("MeshRenderer")).field("mesh", &MeshRenderer::mesh);
  // Outlines and lights skip rendererFields(), having no material or shadow flags described. Each
  // range() belongs to the field just before it, so here it bounds the width and not the colour.
  r.component<OutlineRenderer>("OutlineRenderer")
      .field("color", &OutlineRenderer::color)
      .field("width", &OutlineRenderer::width).range(0, 100);
  r.component<DirectionalLight>("DirectionalLight")
      .field("color", &DirectionalLight::color)
      .field("intensity", &DirectionalLight::intensity).range(0, 100)
      .field("shadowStrength", &DirectionalLight::shadowStrength).range(0, 1);
  rendererFields(r.component<LineRenderer>("LineRenderer"))
      .field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("loop", &LineRenderer::loop)
      .field("widthMultiplier", &LineRenderer::widthMultiplier).range(0, 1000)
      .field("widthCurve", &LineRenderer::widthCurve)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor);
  // The order of the chain matters here too: 0 to 3600 applies to time, and 0 to 1000 to the
  // vertex distance and the width multiplier.
  rendererFields(r.component<TrailRenderer>("TrailRenderer"))
      .field("time", &TrailRenderer::time).range(0, 3600)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance).range(0, 1000)
      .field("widthMultiplier", &TrailRenderer::widthMultiplier).range(0, 1000)
      .field("widthCurve", &TrailRenderer::widthCurve)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("emitting", &TrailRenderer::emitting);
  // The simulation's types first: the renderer's fields come after the component they draw.
  registerParticleTypes();
  // The shared material comes from rendererFields(); the trail material is a separate field of
  // this renderer alone.
  rendererFields(r.component<ParticleSystemRenderer>("ParticleSystemRenderer"))
      .field("trailMaterial", &ParticleSystemRenderer::trailMaterial)
      .field("additive", &ParticleSystemRenderer::additive);
}

}  // namespace ra
