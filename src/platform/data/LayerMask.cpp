/*
 * Converts layer masks between a 32-bit number and layer names, which need the project's settings;
 * a read stores its result only once the whole value is good.
 */
#include "platform/data/LayerMask.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/ProjectSettings.h"

namespace ra {

bool FieldCodec<LayerMask>::read(const Json& v, LayerMask& out, LoadContext& ctx) {
  if (!v.is_array()) {
    uint32_t bits = 0;
    if (!FieldCodec<uint32_t>::read(v, bits, ctx)) return false;
    out.value = bits;
    return true;
  }
  const ProjectSettings* project = AssetDatabase::instance().project(&ctx);
  if (!project) return false;
  uint32_t bits = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    PointerScope at(ctx, i);
    int layer = 0;
    if (!project->readLayer(v[i], layer, ctx)) return false;
    // Layers 1 and 3 give 2 | 8 = 10; a layer listed twice changes nothing.
    bits |= 1u << layer;
  }
  out.value = bits;
  return true;
}

Json FieldCodec<LayerMask>::write(LayerMask v, DumpContext&) {
  const ProjectSettings* project = AssetDatabase::instance().project();
  // Without a project there are no names, and the number still reads back as the same mask.
  if (!project) return v.value;
  Json names = Json::array();
  for (int i = 0; i < ProjectSettings::kLayerCount; ++i) {
    if (!v.contains(i)) continue;
    if (project->layers[size_t(i)].empty()) return v.value;  // an unnamed layer: only the number says it
    names.push_back(project->layers[size_t(i)]);
  }
  return names;
}

}  // namespace ra
