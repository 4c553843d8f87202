// Names of field value types as a designer writes them ("float", "[x, y, z]", "list of node
// path", "Meta_ItemType asset file"), for the type reference `ropearm types` prints. Each is a
// function so that enum values and registered names are read once registration is complete.
// Reached through Registry.h (TypeBuilder.h); include that instead.
// Private to platform/data.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/data/Registry.h"

namespace ra {

// Declared only: this header is reached through Registry.h, which those headers include.
class Node;
template <class T>
class Ref;
template <class... A>
class WiredEvent;
class TemplateRef;
struct LayerMask;

namespace typenames {
/// The registered name of a C++ type, or `fallback` when it has none.
inline std::string registered(std::type_index type, const char* fallback) {
  const TypeInfo* info = Registry::instance().find(type);
  return info ? info->name : fallback;
}
/// "one of A, B, C" of a registered enum.
inline std::string enumValues(std::type_index type) {
  std::string names;
  for (const auto& [name, value] : Registry::instance().enumTable(type))
    names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "enum" : "one of " + names;
}
}  // namespace typenames

template <class T, class Enable = void>
struct FieldTypeName {
  static std::string get() { return typenames::registered(typeid(T), "object"); }
};

template <>
struct FieldTypeName<bool> {
  static std::string get() { return "bool"; }
};
template <class T>
struct FieldTypeName<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string get() { return "float"; }
};
template <class T>
struct FieldTypeName<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string get() { return std::is_same_v<T, uint32_t> ? "whole number or \"0x...\"" : "int"; }
};
template <class T>
struct FieldTypeName<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string get() { return typenames::enumValues(typeid(T)); }
};
template <>
struct FieldTypeName<std::string> {
  static std::string get() { return "string"; }
};
template <>
struct FieldTypeName<Vector2> {
  static std::string get() { return "[x, y]"; }
};
template <>
struct FieldTypeName<Vector3> {
  static std::string get() { return "[x, y, z]"; }
};
template <>
struct FieldTypeName<Quaternion> {
  static std::string get() { return "rotation, Euler degrees [x, y, z]"; }
};
template <>
struct FieldTypeName<Color> {
  static std::string get() { return "colour"; }
};
template <>
struct FieldTypeName<Curve> {
  static std::string get() { return "curve"; }
};
template <>
struct FieldTypeName<Gradient> {
  static std::string get() { return "gradient"; }
};
template <>
struct FieldTypeName<LayerMask> {
  static std::string get() { return "layer mask"; }
};
template <>
struct FieldTypeName<TemplateRef> {
  static std::string get() { return "template file"; }
};
template <class X>
struct FieldTypeName<std::vector<X>> {
  static std::string get() { return "list of " + FieldTypeName<X>::get(); }
};
template <class X>
struct FieldTypeName<std::optional<X>> {
  static std::string get() { return FieldTypeName<X>::get() + " or null"; }
};
template <class T>
struct FieldTypeName<Ref<T>> {
  static std::string get() {
    if constexpr (std::is_same_v<T, Node>)
      return "node path";
    else
      return typenames::registered(typeid(T), "component") + " on a node path";
  }
};
template <class T>
struct FieldTypeName<std::shared_ptr<T>> {
  static std::string get() { return typenames::registered(typeid(T), "data") + " asset file"; }
};
template <class B>
struct FieldTypeName<std::unique_ptr<B>> {
  static std::string get() {
    return "{\"type\": " + typenames::registered(typeid(B), "object") + " or derived}";
  }
};
template <class... A>
struct FieldTypeName<WiredEvent<A...>> {
  static std::string get() {
    if constexpr (sizeof...(A) == 0)
      return "wired event";
    else
      return "wired event passing " + ((FieldTypeName<std::decay_t<A>>::get()) + ...);
  }
};

}  // namespace ra
