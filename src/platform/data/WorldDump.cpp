/*
 * Turns the running world into JSON: a depth-first walk appends nodes to one flat list, scene
 * roots before kept ones, and registered types supply the component fields. Numbers are then
 * rounded so that tiny float differences mostly vanish from the text.
 */
#include "platform/data/WorldDump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/data/DumpContext.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

namespace {

Json dumpComponent(Component& c, const TypeInfo& info, DumpContext& ctx) {
  // The cast to void yields the address of the most derived object, which the registered field
  // accessors cast back to their own type.
  Json fields = codec::writeObject(info, dynamic_cast<const void*>(&c), ctx);
  return Json{{"type", info.name}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}

void dumpNode(Node& n, DumpContext& ctx, Json& out) {
  // Returning here leaves out the whole subtree, not just this node.
  if (n.destroyQueued()) return;
  Json comps = Json::array();
  for (int i = 0; i < n.componentCount(); ++i) {
    Component& c = *n.component(i);
    // Components whose type is not registered are left out.
    if (const TypeInfo* info = Registry::instance().typeOf(c)) comps.push_back(dumpComponent(c, *info, ctx));
  }
  Vector3 p = n.position();
  out.push_back(Json{{"path", n.path()},
                     {"active", n.activeSelf()},
                     {"position", Json::array({p.x, p.y, p.z})},
                     {"components", std::move(comps)}});
  for (int i = 0; i < n.childCount(); ++i) dumpNode(*n.child(i), ctx, out);
}

}  // namespace

Json dumpWorld(Engine& engine) {
  DumpContext ctx;
  Json nodes = Json::array();
  for (Node* r : engine.sceneRoots()) dumpNode(*r, ctx, nodes);
  for (Node* r : engine.keptRoots()) dumpNode(*r, ctx, nodes);
  SceneManager* sm = engine.findSubsystem<SceneManager>();
  Json dump = {
      {"scene", {{"index", sm ? sm->activeSceneIndex() : -1}, {"name", sm ? sm->activeSceneName() : ""}}},
      {"frame", engine.time().frameCount},
      {"time", engine.time().time},
      {"nodes", std::move(nodes)}};
  normalizeNumbers(dump);
  return dump;
}

void normalizeNumbers(Json& j) {
  if (j.is_number_float()) {
    double d = j.get<double>();
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(d)) {
      j = nullptr;
      return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    double r = std::strtod(buf, nullptr);
    // Six significant digits turn 0.1f, widened to 0.10000000149, into 0.1; negative zero compares
    // equal to 0 and loses its sign.
    j = r == 0 ? 0.0 : r;
  } else if (j.is_array() || j.is_object()) {
    for (auto& v : j) normalizeNumbers(v);
  }
}

std::string dumpText(const Json& dump) {
  Json copy = dump;
  normalizeNumbers(copy);
  return copy.dump(1) + "\n";
}

}  // namespace ra
