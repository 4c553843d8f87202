// Conversion of field values between JSON and C++: FieldCodec<T>::read checks a JSON value and
// stores it (reporting what was expected through the context on a wrong value), ::write turns a
// value back into the JSON a file would hold. References (nodes, components, assets, templates,
// wired events) are in FieldRefCodecs.h, which includes this header (TypeBuilder.h includes both);
// registered structs and polymorphic objects go by their registry entries.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace ra {
template <class T, class Enable = void>
struct FieldCodec;
}  // namespace ra

#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/data/DumpContext.h"
#include "platform/data/LayerMask.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"

namespace ra {

struct TypeInfo;

namespace codec {
/// A finite number.
bool readNumber(const Json& v, double& out, LoadContext& ctx);
/// False (naming the first key at its pointer) when the object has a key outside keys.
bool onlyKeys(const Json& v, std::initializer_list<const char*> keys, LoadContext& ctx);
/// An integral number in [min, max]; unsigned types also take hex strings ("0xFFFF0001").
bool readInteger(const Json& v, long double min, long double max, bool allowHex, int64_t& out,
                 LoadContext& ctx);
bool readEnum(std::type_index type, const Json& v, int& out, LoadContext& ctx);
Json writeEnum(std::type_index type, int value);
/// The registry entry of a type held in a field, or an error naming the field's C++ type.
const TypeInfo* registeredType(std::type_index type, LoadContext& ctx);
/// Reads the keys of a JSON object into a registered object's fields (skipKey is left out, e.g.
/// "type" of polymorphic objects); unknown keys are errors. object points at an info.type.
bool readObject(const TypeInfo& info, void* object, const Json& v, LoadContext& ctx,
                const char* skipKey = nullptr);
/// Every registered field of an object (base types' first).
Json writeObject(const TypeInfo& info, const void* object, DumpContext& ctx);
/// Reads {"type": "Name", ...fields}: creates the named type, which must derive from base, hands
/// the pointer (converted to base) to adopt, then reads the fields.
bool readPolymorphic(const Json& v, std::type_index base, LoadContext& ctx,
                     const std::function<void(void*)>& adopt);
/// {"type": name, ...fields} of an object whose most derived pointer and dynamic type are given.
Json writePolymorphic(const void* mostDerived, std::type_index dynamicType, DumpContext& ctx);
}  // namespace codec

/// Registered structs held by value: a JSON object with that struct's fields.
template <class T, class Enable>
struct FieldCodec {
  static_assert(std::is_class_v<T>, "no FieldCodec for this field type");
  static bool read(const Json& v, T& out, LoadContext& ctx) {
    const TypeInfo* info = codec::registeredType(typeid(T), ctx);
    return info && codec::readObject(*info, &out, v, ctx);
  }
  static Json write(const T& v, DumpContext& ctx) {
    const TypeInfo* info = Registry::instance().find(typeid(T));
    return info ? codec::writeObject(*info, &v, ctx) : Json(nullptr);
  }
};

template <>
struct FieldCodec<bool> {
  static bool read(const Json& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) return ctx.fail("expected true or false");
    out = v.get<bool>();
    return true;
  }
  static Json write(bool v, DumpContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool read(const Json& v, T& out, LoadContext& ctx) {
    double d = 0;
    if (!codec::readNumber(v, d, ctx)) return false;
    if (std::abs(d) > double(std::numeric_limits<T>::max())) return ctx.fail("expected a number in range");
    out = T(d);
    return true;
  }
  static Json write(T v, DumpContext&) { return double(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool read(const Json& v, T& out, LoadContext& ctx) {
    int64_t i = 0;
    using L = std::numeric_limits<T>;
    // uint64 beyond int64 is not needed by any field; the range stops at int64's.
    long double hi = std::min<long double>(L::max(), std::numeric_limits<int64_t>::max());
    if (!codec::readInteger(v, L::min(), hi, std::is_unsigned_v<T>, i, ctx)) return false;
    out = T(i);
    return true;
  }
  static Json write(T v, DumpContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool read(const Json& v, T& out, LoadContext& ctx) {
    int i = 0;
    if (!codec::readEnum(typeid(T), v, i, ctx)) return false;
    out = T(i);
    return true;
  }
  static Json write(T v, DumpContext&) { return codec::writeEnum(typeid(T), int(v)); }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const Json& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) return ctx.fail("expected a string");
    out = v.get<std::string>();
    return true;
  }
  static Json write(const std::string& v, DumpContext&) { return v; }
};

/// [x, y]
template <>
struct FieldCodec<Vector2> {
  static bool read(const Json& v, Vector2& out, LoadContext& ctx);
  static Json write(Vector2 v, DumpContext& ctx);
};
/// [x, y, z]
template <>
struct FieldCodec<Vector3> {
  static bool read(const Json& v, Vector3& out, LoadContext& ctx);
  static Json write(Vector3 v, DumpContext& ctx);
};
/// Euler degrees [x, y, z], or {"x", "y", "z", "w"}; written as Euler degrees.
template <>
struct FieldCodec<Quaternion> {
  static bool read(const Json& v, Quaternion& out, LoadContext& ctx);
  static Json write(Quaternion v, DumpContext& ctx);
};
/// [r, g, b], [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static bool read(const Json& v, Color& out, LoadContext& ctx);
  static Json write(Color v, DumpContext& ctx);
};
/// {"keys": [[time, value, inTangent, outTangent], ...]}; [time, value] keys get the slopes of
/// the lines to their neighbours.
template <>
struct FieldCodec<Curve> {
  static bool read(const Json& v, Curve& out, LoadContext& ctx);
  static Json write(const Curve& v, DumpContext& ctx);
};
/// {"colors": [[t, r, g, b], ...], "alphas": [[t, a], ...]}
template <>
struct FieldCodec<Gradient> {
  static bool read(const Json& v, Gradient& out, LoadContext& ctx);
  static Json write(const Gradient& v, DumpContext& ctx);
};

/// A JSON list of X.
template <class X>
struct FieldCodec<std::vector<X>> {
  static bool read(const Json& v, std::vector<X>& out, LoadContext& ctx) {
    if (!v.is_array()) return ctx.fail("expected a list");
    // Sized first so that elements keep their addresses while deferred references point at them;
    // moving the vector in keeps its buffer.
    std::vector<X> tmp(v.size());
    bool good = true;
    for (size_t i = 0; i < v.size(); ++i) {
      PointerScope at(ctx, i);
      if constexpr (std::is_same_v<X, bool>) {
        bool b = false;
        good = FieldCodec<bool>::read(v[i], b, ctx) && good;
        tmp[i] = b;
      } else {
        good = FieldCodec<X>::read(v[i], tmp[i], ctx) && good;
      }
    }
    if (good) out = std::move(tmp);
    return good;
  }
  static Json write(const std::vector<X>& v, DumpContext& ctx) {
    Json a = Json::array();
    for (const auto& x : v) a.push_back(FieldCodec<X>::write(x, ctx));
    return a;
  }
};

/// null, or an X.
template <class X>
struct FieldCodec<std::optional<X>> {
  static bool read(const Json& v, std::optional<X>& out, LoadContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    out.emplace();
    return FieldCodec<X>::read(v, *out, ctx);
  }
  static Json write(const std::optional<X>& v, DumpContext& ctx) {
    return v ? FieldCodec<X>::write(*v, ctx) : Json(nullptr);
  }
};

/// Number, hex string or list of layer names; written as names when every set layer has one.
template <>
struct FieldCodec<LayerMask> {
  static bool read(const Json& v, LayerMask& out, LoadContext& ctx);
  static Json write(LayerMask v, DumpContext& ctx);
};

}  // namespace ra
