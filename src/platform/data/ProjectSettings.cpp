/*
 * Reads project.json into a ProjectSettings and answers questions about its layers, collisions and
 * tags. load starts from the defaults, lets parse replace what the file names, and returns either
 * the settings or the error text. Parsing stops at the first error, so settings from a failed
 * parse may be half filled and must not be used. readLayer serves both the collision pairs here
 * and the nodes that NodeBuilder reads.
 */
#include "platform/data/ProjectSettings.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/data/AssetDatabase.h"
#include "platform/data/NameSuggestions.h"
#include "platform/data/TypeBuilder.h"
#include "platform/input/KeyNames.h"

namespace ra {

// All pairs of layers collide until the file lists exceptions, and a layer with an empty name
// counts as unnamed.
ProjectSettings::ProjectSettings() {
  collisionMasks.fill(0xFFFFFFFFu);
  layers[0] = "Default";
}

Result<ProjectSettings> ProjectSettings::load() {
  LoadContext ctx("project.json");
  auto json = AssetDatabase::instance().readJson("project.json", ctx);
  ProjectSettings s;
  // The result of parse is not needed: a failure leaves a line in ctx, and ctx.ok() decides below.
  if (json) parse(*json, s, ctx);
  if (!ctx.ok()) return makeError(ctx.errorText());
  return s;
}

// Takes a layer by name or by index from 0 to 31; an index may belong to an unnamed layer. After
// an unknown name out holds -1, so callers must look at the result before they use it as an index
// or a shift.
bool ProjectSettings::readLayer(const Json& v, int& out, LoadContext& ctx) const {
  if (v.is_string()) {
    out = layerIndex(v.get<std::string>());
    if (out >= 0) return true;
    std::vector<std::string> named;
    // Unnamed layers are left out, or the hint could offer blank names.
    for (const auto& layer : layers)
      if (!layer.empty()) named.push_back(layer);
    return ctx.fail("unknown layer \"" + v.get<std::string>() + "\"" + suggestNames(v.get<std::string>(), named));
  }
  int64_t i = 0;
  if (!codec::readInteger(v, 0, ProjectSettings::kLayerCount - 1, false, i, ctx)) return false;
  out = int(i);
  return true;
}

static bool readLayers(const Json& v, ProjectSettings& s, LoadContext& ctx) {
  if (!v.is_object()) return ctx.fail("expected an object {\"index\": \"name\"}");
  // Clears "Default" as well: a file that has a "layers" object must name layer 0 itself if it
  // wants a name there.
  s.layers.fill("");
  for (auto it = v.begin(); it != v.end(); ++it) {
    PointerScope at(ctx, it.key());
    const std::string& k = it.key();
    // "08" would name layer 8 a second time.
    bool digits = !k.empty() && k.size() <= 2 && (k.size() == 1 || k[0] != '0') &&
                  std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The digits test comes first and allows at most two characters, so std::stoi can neither
    // throw nor overflow. "31" passes, "32" fails on range, and "-1" or "123" fail before they are
    // converted.
    if (!digits || std::stoi(k) >= ProjectSettings::kLayerCount)
      return ctx.fail("expected a layer index 0 to 31 as key");
    std::string name;
    if (!FieldCodec<std::string>::read(it.value(), name, ctx)) return false;
    // Layers are found by name: a second layer of the same name could never be reached.
    if (int first = s.layerIndex(name); first >= 0)
      return ctx.fail("layer " + std::to_string(first) + " is named \"" + name + "\" already");
    // An empty name gets past the duplicate check, as layerIndex never finds one, and simply
    // leaves the layer unnamed.
    s.layers[size_t(std::stoi(k))] = std::move(name);
  }
  return true;
}

// Each pair switches off collisions between two layers, given by name or index in either order. A
// pair may repeat one layer: [3, 3] stops layer 3 from colliding with itself.
static bool readIgnored(const Json& v, ProjectSettings& s, LoadContext& ctx) {
  if (!v.is_array()) return ctx.fail("expected a list of layer pairs");
  for (size_t i = 0; i < v.size(); ++i) {
    PointerScope at(ctx, i);
    if (!v[i].is_array() || v[i].size() != 2) return ctx.fail("expected a pair of layers [a, b]");
    int a = 0, b = 0;
    {
      // Popped at the end of this block, so an error in the second layer of pair 2 reads
      // /ignoredCollisions/2/1 and not /ignoredCollisions/2/0/1.
      PointerScope first(ctx, size_t(0));
      if (!s.readLayer(v[i][0], a, ctx)) return false;
    }
    PointerScope second(ctx, size_t(1));
    if (!s.readLayer(v[i][1], b, ctx)) return false;
    // Both indices are within 0 to 31 here, as setCollides requires, since readLayer has succeeded
    // for each.
    s.setCollides(a, b, false);
  }
  return true;
}

// The input layer treats a bad axis as a programming error, so everything it relies on is checked
// here, where the error can name the file and the place in it.
static bool checkAxis(const AxisSettings& a, LoadContext& ctx) {
  auto keys = [&](const char* field, const std::vector<std::string>& names) {
    PointerScope at(ctx, field);
    for (size_t i = 0; i < names.size(); ++i) {
      PointerScope key(ctx, i);
      if (!isKeyName(names[i])) return ctx.fail("unknown key name \"" + names[i] + "\"");
    }
    return true;
  };
  // Accepts values from 0 up to but not including below, so a dead zone of 1 is refused. Infinity
  // as below means no upper limit; isfinite still turns away NaN and infinite values.
  auto rate = [&](const char* field, float value, float below) {
    PointerScope at(ctx, field);
    if (std::isfinite(value) && value >= 0 && value < below) return true;
    return ctx.fail(below == 1 ? "expected a number >= 0 and < 1" : "expected a number >= 0");
  };
  if (a.name.empty()) {
    PointerScope at(ctx, "name");
    return ctx.fail("expected a non-empty axis name");
  }
  const float any = std::numeric_limits<float>::infinity();
  // The chain stops at the first failure, so an axis reports one error at a time.
  return keys("negativeKeys", a.negativeKeys) && keys("positiveKeys", a.positiveKeys) &&
         rate("gravity", a.gravity, any) && rate("sensitivity", a.sensitivity, any) && rate("dead", a.dead, 1);
}

static bool readAxes(const Json& v, ProjectSettings& s, LoadContext& ctx) {
  if (!v.is_array()) return ctx.fail("expected a list of axes");
  // The list in the file replaces the default axes and is not added to them.
  s.axes.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    PointerScope at(ctx, i);
    if (!v[i].is_object()) return ctx.fail("expected an axis object");
    AxisSettings a;
    for (auto it = v[i].begin(); it != v[i].end(); ++it) {
      PointerScope key(ctx, it.key());
      const std::string& k = it.key();
      bool good = k == "name"           ? FieldCodec<std::string>::read(*it, a.name, ctx)
                  : k == "negativeKeys" ? FieldCodec<std::vector<std::string>>::read(*it, a.negativeKeys, ctx)
                  : k == "positiveKeys" ? FieldCodec<std::vector<std::string>>::read(*it, a.positiveKeys, ctx)
                  : k == "gravity"      ? FieldCodec<float>::read(*it, a.gravity, ctx)
                  : k == "sensitivity"  ? FieldCodec<float>::read(*it, a.sensitivity, ctx)
                  : k == "dead"         ? FieldCodec<float>::read(*it, a.dead, ctx)
                  : k == "snap"         ? FieldCodec<bool>::read(*it, a.snap, ctx)
                                        : ctx.fail("unknown key \"" + k + "\" of an axis");
      if (!good) return false;
    }
    // Waits until all keys of the axis are read, so that defaults for keys left out are checked
    // too.
    if (!checkAxis(a, ctx)) return false;
    auto same = [&](const AxisSettings& b) { return b.name == a.name; };
    // The position in s.axes equals the index in the file, because a bad axis ends the loop and
    // none is skipped.
    if (auto first = std::find_if(s.axes.begin(), s.axes.end(), same); first != s.axes.end()) {
      PointerScope atName(ctx, "name");
      return ctx.fail("axis " + std::to_string(first - s.axes.begin()) + " is named \"" + a.name +
                      "\" already");
    }
    s.axes.push_back(std::move(a));
  }
  return true;
}

bool ProjectSettings::parse(const Json& j, ProjectSettings& s, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail("expected an object of project settings");
  // Layers first: the collision pairs name them.
  if (j.contains("layers")) {
    // The loop below meets keys in sorted order, with "ignoredCollisions" ahead of "layers", so
    // without this step the pairs would be looked up in the default names.
    PointerScope at(ctx, "layers");
    if (!readLayers(j["layers"], s, ctx)) return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    PointerScope at(ctx, it.key());
    const std::string& k = it.key();
    const Json& v = *it;
    // "layers" was read above and only has to be let through. A key that matches nothing is an
    // error, so a misspelled setting cannot quietly keep its default.
    bool good = k == "layers"                ? true
                : k == "ignoredCollisions"   ? readIgnored(v, s, ctx)
                : k == "tags"                ? FieldCodec<std::vector<std::string>>::read(v, s.tags, ctx)
                : k == "axes"                ? readAxes(v, s, ctx)
                : k == "fixedTimestep"       ? FieldCodec<float>::read(v, s.fixedTimestep, ctx)
                : k == "maximumDeltaTime"    ? FieldCodec<float>::read(v, s.maximumDeltaTime, ctx)
                : k == "gravity"             ? FieldCodec<Vector3>::read(v, s.gravity, ctx)
                : k == "queriesHitTriggers"  ? FieldCodec<bool>::read(v, s.queriesHitTriggers, ctx)
                : k == "referenceResolution" ? FieldCodec<Vector2>::read(v, s.referenceResolution, ctx)
                : k == "matchWidthOrHeight"  ? FieldCodec<float>::read(v, s.matchWidthOrHeight, ctx)
                : k == "defaultFont"         ? FieldCodec<std::string>::read(v, s.defaultFont, ctx)
                : k == "defaultBoldFont"     ? FieldCodec<std::string>::read(v, s.defaultBoldFont, ctx)
                : k == "screenSize"          ? FieldCodec<Vector2>::read(v, s.screenSize, ctx)
                                             : ctx.fail("unknown key \"" + k + "\"");
    if (!good) return false;
  }
  auto positive = [&](const char* key, float value) {
    PointerScope at(ctx, key);
    // NaN fails this comparison too and is reported.
    return value > 0 || ctx.fail("expected a number above 0");
  };
  // A step below a millisecond runs a hundred physics steps a frame and more; one above a tenth
  // of a second lets a flung enemy pass through a wall.
  auto within = [&](const char* key, float value, double lo, double hi) {
    PointerScope at(ctx, key);
    return (value >= lo && value <= hi) || ctx.fail(fieldcheck::rangeText(lo, hi));
  };
  // Tests the final values, whether read or default. For the sizes the smaller side is enough:
  // 1920 by 0 gives 0 and is refused.
  return within("fixedTimestep", s.fixedTimestep, 0.001, 0.1) &&
         within("maximumDeltaTime", s.maximumDeltaTime, 0.001, 1) &&
         within("matchWidthOrHeight", s.matchWidthOrHeight, 0, 1) &&
         positive("referenceResolution", std::min(s.referenceResolution.x, s.referenceResolution.y)) &&
         positive("screenSize", std::min(s.screenSize.x, s.screenSize.y));
}

int ProjectSettings::layerIndex(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this an empty name would find the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers[size_t(i)] == name) return i;
  return -1;
}

// Sets one bit per layer found: names of layers 1 and 3 give 2 | 8 = 10. Unknown names are skipped
// without an error, and an empty list gives 0.
uint32_t ProjectSettings::layerMask(const std::vector<std::string>& names) const {
  uint32_t mask = 0;
  for (const auto& n : names)
    if (int i = layerIndex(n); i >= 0) mask |= 1u << i;
  return mask;
}

// Row a holds one bit for each other layer and for itself. With layers 3 and 5 set apart, row 3 is
// 0xFFFFFFDF, and shifting it right by 5 leaves a low bit of 0. The range is only asserted, so
// callers must keep to it in builds without asserts, where a shift by 32 or more is undefined.
bool ProjectSettings::collides(int a, int b) const {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  return (collisionMasks[size_t(a)] >> b) & 1u;
}

// Writes both rows so that collides(a, b) and collides(b, a) agree; code that changes
// collisionMasks directly has to keep this symmetry. When a equals b, the same bit is written
// twice.
void ProjectSettings::setCollides(int a, int b, bool on) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  if (on) {
    collisionMasks[size_t(a)] |= 1u << b;
    collisionMasks[size_t(b)] |= 1u << a;
  } else {
    collisionMasks[size_t(a)] &= ~(1u << b);
    collisionMasks[size_t(b)] &= ~(1u << a);
  }
}

// Compares exactly, case included; NodeBuilder relies on this to refuse a tag that the project
// does not list.
bool ProjectSettings::hasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace ra
