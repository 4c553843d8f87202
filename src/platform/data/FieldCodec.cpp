/*
 * Converts JSON values to typed fields and back. A reader returns false once it has put an error
 * into the LoadContext, at the position the open PointerScopes have built up. readPolymorphic
 * creates an object, hands it to its owner and passes it to readObject, which finds a field for
 * each key and calls that field's own read. The FieldCodec specialisations below handle single
 * value types, and their lists of numbers go through readFloats. The writers mirror this and
 * produce forms the readers understand, though not always the form a file used.
 */
#include "platform/data/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/data/NameSuggestions.h"

namespace ra {
namespace codec {

// Stops at the first unknown key. v must be an object, which callers test first, because key()
// throws on a list's iterator.
bool onlyKeys(const Json& v, std::initializer_list<const char*> keys, LoadContext& ctx) {
  for (auto it = v.begin(); it != v.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
      PointerScope at(ctx, it.key());
      return ctx.fail("unknown key \"" + it.key() + "\"");
    }
  return true;
}

// out is already overwritten when a non-finite number is refused, so use it only after true.
bool readNumber(const Json& v, double& out, LoadContext& ctx) {
  if (!v.is_number()) return ctx.fail("expected a number");
  out = v.get<double>();
  if (!std::isfinite(out)) return ctx.fail("expected a finite number");
  return true;
}

// Takes "0x" and 1 to 16 digits, so the 64-bit value cannot wrap: "0x1F" gives 1, then 1 * 16 + 15
// = 31. A value above the int64 maximum is refused instead of turning negative, and no sign is
// accepted.
static bool parseHex(const std::string& s, int64_t& out) {
  if (s.size() < 3 || s.size() > 18 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  uint64_t value = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    value = value * 16 + uint64_t(d);
  }
  if (value > uint64_t(std::numeric_limits<int64_t>::max())) return false;
  out = int64_t(value);
  return true;
}

// Accepts any JSON number with a whole value, so 3.0 reads as 3 while 3.5 is refused. Both limits
// are inclusive. out may hold the refused value after a range error.
bool readInteger(const Json& v, long double min, long double max, bool allowHex, int64_t& out,
                 LoadContext& ctx) {
  const char* expected =
      allowHex ? "expected a whole number or a hex string \"0x...\"" : "expected a whole number";
  if (v.is_string() && allowHex) {
    if (!parseHex(v.get<std::string>(), out)) return ctx.fail(expected);
  } else if (v.is_number_integer()) {
    // Unsigned JSON values above int64 are refused by the range check below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      return ctx.fail("expected a whole number in range");
    out = v.get<int64_t>();
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // The 9.0e18 limit stays below the int64 maximum of about 9.22e18, so the cast that follows
    // cannot overflow.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 9.0e18) return ctx.fail(expected);
    out = int64_t(d);
  } else {
    return ctx.fail(expected);
  }
  if (static_cast<long double>(out) < min || static_cast<long double>(out) > max) {
    return ctx.fail("expected a whole number from " + std::to_string(int64_t(min)) + " to " +
                    std::to_string(int64_t(max)));
  }
  return true;
}

// Names must match exactly. A number must be one of the registered values, so with only 1 and 2
// registered a combined 3 is refused; a type with an empty table accepts any int.
bool readEnum(std::type_index type, const Json& v, int& out, LoadContext& ctx) {
  auto& table = Registry::instance().enumTable(type);
  // The list of names is only put together for the error.
  auto expected = [&] {
    std::string names;
    for (auto& [n, value] : table) names += (names.empty() ? "\"" : ", \"") + n + "\"";
    return ctx.fail("expected one of " + names + " or its number");
  };
  if (v.is_string()) {
    const std::string& name = v.get_ref<const std::string&>();
    for (auto& [n, value] : table)
      if (n == name) {
        out = value;
        return true;
      }
    return expected();
  }
  int64_t i = 0;
  // For a number, readInteger has already recorded why it failed, so only a value that is not a
  // number gets the list of names.
  if (!v.is_number() ||
      !readInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false, i, ctx))
    return v.is_number() ? false : expected();
  if (!table.empty() && std::none_of(table.begin(), table.end(), [&](auto& e) { return e.second == int(i); }))
    return expected();
  out = int(i);
  return true;
}

// A value without a name is written as its number, so a dump still shows it.
Json writeEnum(std::type_index type, int value) {
  std::string n = Registry::instance().enumName(type, value);
  return n.empty() ? Json(value) : Json(n);
}

const TypeInfo* registeredType(std::type_index type, LoadContext& ctx) {
  const TypeInfo* info = Registry::instance().find(type);
  if (!info) ctx.fail(std::string("the field's type is not registered (") + type.name() + ")");
  return info;
}

// Carries on after a bad field so that one load reports them all. Fields the JSON leaves out keep
// the values the object already has, and after a failure the object may be partly filled. The
// object's own checks run only when every field was read, so they don't judge half-read data.
bool readObject(const TypeInfo& info, void* object, const Json& v, LoadContext& ctx, const char* skipKey) {
  if (!v.is_object()) return ctx.fail("expected an object with the fields of " + info.name);
  bool good = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (skipKey && it.key() == skipKey) continue;
    PointerScope at(ctx, it.key());
    // Starts again from the whole object for each key: fieldFor may move target to the base part
    // that declares the field, and the next key must not begin there.
    void* target = object;
    const FieldInfo* f = info.fieldFor(it.key(), target);
    if (!f) {
      good = ctx.fail("unknown field \"" + it.key() + "\" of " + info.name + suggestField(it.key(), info));
      continue;
    }
    // read stands left of && so that it still runs after an earlier field has failed.
    good = f->read(target, it.value(), ctx) && good;
  }
  return good && passObjectChecks(info, object, ctx);
}

Json writeObject(const TypeInfo& info, const void* object, DumpContext& ctx) {
  Json out = Json::object();
  // Walk from the most derived type down so each field gets the pointer of its declaring type.
  std::vector<std::pair<const TypeInfo*, const void*>> levels;
  void* p = const_cast<void*>(object);
  for (const TypeInfo* t = &info; t; t = t->base) {
    levels.emplace_back(t, p);
    // Without a toBase function the base is taken to start at the same address.
    if (t->base) p = t->toBase ? t->toBase(p) : p;
  }
  // Base levels are written first, so a derived field with the same name replaces the base's
  // value. The order doesn't show in the output, since nlohmann::json sorts its keys.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it)
    for (const FieldInfo& f : it->first->fields) out[f.name] = f.write(it->second, ctx);
  return out;
}

// adopt is called at most once, and not at all when the type is refused. It receives the object
// before its fields are read, so a false result can still leave the caller owning a partly filled
// object.
bool readPolymorphic(const Json& v, std::type_index base, LoadContext& ctx,
                     const std::function<void(void*)>& adopt) {
  const TypeInfo* baseInfo = registeredType(base, ctx);
  if (!baseInfo) return false;
  if (!v.is_object() || !v.contains("type") || !v["type"].is_string())
    return ctx.fail("expected an object {\"type\": \"" + baseInfo->name + " type\", ...fields}");
  std::string name = v["type"].get<std::string>();
  const TypeInfo* info = Registry::instance().find(name);
  {
    // The braces end this scope before the fields are read; otherwise their errors would be placed
    // under "type".
    PointerScope at(ctx, "type");
    if (!info)
      return ctx.fail("unknown type \"" + name + "\"" +
                      suggestType(name, [&](const TypeInfo& t) { return t.isA(*baseInfo) && t.createRaw; }));
    if (!info->isA(*baseInfo)) return ctx.fail("\"" + name + "\" does not derive from " + baseInfo->name);
    if (!info->createRaw) return ctx.fail("\"" + name + "\" cannot be created from data");
  }
  void* raw = info->createRaw();
  // The owner needs the address of the base part, which can differ from raw under multiple
  // inheritance, while readObject needs raw itself because it works with the derived type's info.
  adopt(info->upcast(raw, *baseInfo));
  return readObject(*info, raw, v, ctx, "type");
}

// mostDerived must be the address of the complete object and dynamicType its real type, as the
// field walk starts from that pair. An unregistered type gives null.
Json writePolymorphic(const void* mostDerived, std::type_index dynamicType, DumpContext& ctx) {
  const TypeInfo* info = Registry::instance().find(dynamicType);
  if (!info) return nullptr;
  Json out = Json::object();
  out["type"] = info->name;
  Json fields = writeObject(*info, mostDerived, ctx);
  for (auto& [k, value] : fields.items()) out[k] = value;
  return out;
}

/// What a wrong-shaped value holds, for "expected [x, y, z], found 2 numbers".
static std::string foundText(const Json& v) {
  if (!v.is_array()) return jsonKind(v);
  size_t numbers = 0;
  for (const Json& e : v) numbers += e.is_number() ? 1u : 0u;
  // Tested before the count comparison, where 0 == 0 would report "0 numbers". A mixed list such
  // as [1, "a", 3] becomes "a list of 3 values, 1 of them not numbers".
  if (v.empty()) return "an empty list";
  if (numbers == v.size()) return std::to_string(numbers) + (numbers == 1 ? " number" : " numbers");
  return "a list of " + std::to_string(v.size()) + " values, " + std::to_string(v.size() - numbers) +
         " of them not numbers";
}

/// n numbers of a JSON list into out.
static bool readFloats(const Json& v, float* out, size_t n, LoadContext& ctx, const char* expected) {
  // The length must be exactly n, and out must have room for n floats. A failure part way leaves
  // the earlier elements written, so callers pass a local array.
  if (!v.is_array() || v.size() != n) return ctx.fail(std::string(expected) + ", found " + foundText(v));
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return ctx.fail(std::string(expected) + ", found " + foundText(v));
    double d = v[i].get<double>();
    // Checked while still a double, because converting a value such as 1e39 to float is undefined.
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max()))
      return ctx.fail(std::string(expected) + ", found a number beyond the float range");
    out[i] = float(d);
  }
  return true;
}

}  // namespace codec

using codec::readFloats;

bool FieldCodec<Vector2>::read(const Json& v, Vector2& out, LoadContext& ctx) {
  float f[2];
  if (!readFloats(v, f, 2, ctx, "expected [x, y]")) return false;
  out = {f[0], f[1]};
  return true;
}
Json FieldCodec<Vector2>::write(Vector2 v, DumpContext&) { return Json::array({v.x, v.y}); }

bool FieldCodec<Vector3>::read(const Json& v, Vector3& out, LoadContext& ctx) {
  float f[3];
  if (!readFloats(v, f, 3, ctx, "expected [x, y, z]")) return false;
  out = {f[0], f[1], f[2]};
  return true;
}
Json FieldCodec<Vector3>::write(Vector3 v, DumpContext&) { return Json::array({v.x, v.y, v.z}); }

bool FieldCodec<Quaternion>::read(const Json& v, Quaternion& out, LoadContext& ctx) {
  const char* expected = "expected Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}";
  if (v.is_object()) {
    float f[4];
    const char* keys[] = {"x", "y", "z", "w"};
    // Four entries plus the presence of all four names below leaves no room for an unknown key.
    if (v.size() != 4) return ctx.fail(expected);
    for (int i = 0; i < 4; ++i) {
      if (!v.contains(keys[i]) || !v[keys[i]].is_number()) return ctx.fail(expected);
      f[i] = v[keys[i]].get<float>();
    }
    Quaternion q{f[0], f[1], f[2], f[3]};
    float len2 = Quaternion::dot(q, q);
    // This is the squared length, so the limit is a length of about 1e-6; normalising something
    // shorter would divide by almost nothing. Components so large that their squares overflow a
    // float are refused too.
    if (!std::isfinite(len2) || len2 < 1e-12f) return ctx.fail("expected a quaternion of non-zero length");
    out = q.normalized();
    return true;
  }
  float f[3];
  if (!readFloats(v, f, 3, ctx, expected)) return false;
  out = Quaternion::euler(f[0], f[1], f[2]);
  return true;
}
// Uses the list form even when the file gave x, y, z and w.
Json FieldCodec<Quaternion>::write(Quaternion v, DumpContext& ctx) {
  return FieldCodec<Vector3>::write(v.eulerAngles(), ctx);
}

bool FieldCodec<Color>::read(const Json& v, Color& out, LoadContext& ctx) {
  const char* expected = "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
  if (v.is_string()) {
    auto c = Color::fromHex(v.get<std::string>());
    if (!c) return ctx.fail(expected);
    out = *c;
    return true;
  }
  // Alpha starts at 1, so a list of three numbers is opaque.
  float f[4] = {0, 0, 0, 1};
  // The size has to be settled before readFloats, which takes it as n and would write past f for a
  // longer list.
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return ctx.fail(expected);
  if (!readFloats(v, f, v.size(), ctx, expected)) return false;
  // Components are fractions of full intensity, as a hex colour's are; the palette, tints and
  // fades assume it.
  if (!std::all_of(f, f + 4, [](float c) { return c >= 0 && c <= 1; }))
    return ctx.fail("colour components must be from 0 to 1 (got " + v.dump() + ")");
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
Json FieldCodec<Color>::write(Color v, DumpContext&) { return Json::array({v.r, v.g, v.b, v.a}); }

bool FieldCodec<Curve>::read(const Json& v, Curve& out, LoadContext& ctx) {
  if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array())
    return ctx.fail("expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}");
  if (!codec::onlyKeys(v, {"keys"}, ctx)) return false;
  PointerScope at(ctx, "keys");
  const Json& keys = v["keys"];
  std::vector<Curve::Keyframe> k(keys.size());
  std::vector<bool> linear(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    PointerScope atKey(ctx, i);
    float f[4] = {0, 0, 0, 0};
    size_t n = keys[i].is_array() ? keys[i].size() : 0;
    // Tangents come as a pair or not at all, so three numbers are refused.
    if (n != 2 && n != 4) return ctx.fail("expected [time, value] or [time, value, inTangent, outTangent]");
    if (!readFloats(keys[i], f, n, ctx, "expected [time, value] or [time, value, inTangent, outTangent]"))
      return false;
    k[i] = {f[0], f[1], f[2], f[3]};
    linear[i] = n == 2;
  }
  // Slopes of two-number keys come from the lines to their neighbours in time order.
  std::vector<size_t> order(k.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices instead of keys, which keeps k and linear in step. Keys with equal times stay in
  // file order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return k[a].time < k[b].time; });
  auto slope = [&](size_t a, size_t b) {
    float dt = k[b].time - k[a].time;
    // Two keys at the same time have no slope; 0 avoids dividing by zero.
    return dt > 0 ? (k[b].value - k[a].value) / dt : 0.0f;
  };
  for (size_t j = 0; j < order.size(); ++j) {
    Curve::Keyframe& key = k[order[j]];
    // Keys that gave their own tangents keep them.
    if (!linear[order[j]]) continue;
    bool hasPrev = j > 0, hasNext = j + 1 < order.size();
    float in = hasPrev ? slope(order[j - 1], order[j]) : 0,
          outS = hasNext ? slope(order[j], order[j + 1]) : 0;
    // An end key uses its only neighbour's slope on both sides, and a lone key gets 0. For [0, 0],
    // [1, 2], [3, 2] the slopes are 2 and 0: the first key gets 2 and 2, the middle one 2 in and 0
    // out, the last 0 and 0.
    key.inTangent = hasPrev ? in : outS;
    key.outTangent = hasNext ? outS : in;
  }
  out = Curve(std::move(k));
  return true;
}
Json FieldCodec<Curve>::write(const Curve& v, DumpContext&) {
  Json keys = Json::array();
  // Always four numbers, so slopes worked out while reading come back as explicit tangents and are
  // not derived again.
  for (const auto& k : v.keys()) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return Json{{"keys", keys}};
}

bool FieldCodec<Gradient>::read(const Json& v, Gradient& out, LoadContext& ctx) {
  if (!v.is_object())
    return ctx.fail("expected a gradient {\"colors\": [[t, r, g, b], ...], \"alphas\": [[t, a], ...]}");
  if (!codec::onlyKeys(v, {"colors", "alphas"}, ctx)) return false;
  std::vector<Gradient::ColorKey> colors;
  std::vector<Gradient::AlphaKey> alphas;
  // Reads one optional list; a missing key counts as success and adds nothing. n may be at most 4,
  // the size of f, and add both checks and stores an entry, its false ending the read.
  auto list = [&](const char* key, size_t n, const char* expected, auto&& add) {
    if (!v.contains(key)) return true;
    PointerScope at(ctx, key);
    if (!v[key].is_array()) return ctx.fail("expected a list");
    for (size_t i = 0; i < v[key].size(); ++i) {
      PointerScope atKey(ctx, i);
      float f[4];
      if (!readFloats(v[key][i], f, n, ctx, expected) || !add(f)) return false;
    }
    return true;
  };
  // Callers pass f + 1 to skip the leading t, which is not limited here.
  auto fractions = [&](const float* f, size_t n) {
    return std::all_of(f, f + n, [](float c) { return c >= 0 && c <= 1; }) ||
           ctx.fail("colour components must be from 0 to 1");
  };
  if (!list("colors", 4, "expected [t, r, g, b]", [&](float* f) {
        if (!fractions(f + 1, 3)) return false;
        // The file puts t first but the key takes it last: [0.5, 1, 0, 0] becomes red at 0.5. The
        // alpha keys below swap in the same way.
        colors.push_back({Color(f[1], f[2], f[3]), f[0]});
        return true;
      }))
    return false;
  if (!list("alphas", 2, "expected [t, a]", [&](float* f) {
        if (!fractions(f + 1, 1)) return false;
        alphas.push_back({f[1], f[0]});
        return true;
      }))
    return false;
  // Assigned only after both lists were read, so an error leaves out as it was.
  out = Gradient(std::move(colors), std::move(alphas));
  return true;
}
Json FieldCodec<Gradient>::write(const Gradient& v, DumpContext&) {
  Json colors = Json::array(), alphas = Json::array();
  // The colour's own alpha is left out, since opacity has its own list of keys.
  for (const auto& k : v.colorKeys())
    colors.push_back(Json::array({k.time, k.color.r, k.color.g, k.color.b}));
  for (const auto& k : v.alphaKeys()) alphas.push_back(Json::array({k.time, k.alpha}));
  return Json{{"colors", colors}, {"alphas", alphas}};
}

}  // namespace ra
