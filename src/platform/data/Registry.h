// The type registry: maps the type names used in scene and asset files to constructors and to
// their fields and operations, by the exact names the game's documentation uses. Registration
// happens once at start-up; afterwards the registry is read-only.
//
//   Registry::instance().component<RigidBody>("RigidBody")
//       .field("mass", &RigidBody::mass)
//       .field("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)  // setter form
//       .method("WakeUp", &RigidBody::wakeUp);
//
// Field values are converted by FieldCodec<T> (platform/data/FieldCodec.h), which knows numbers,
// bools, strings, enums registered with enumeration<E>(), vectors, quaternions (Euler degrees),
// colours, curves, gradients, std::vector of any of these, Ref<Node>, Ref<SomeComponent>, shared
// data assets, template references, wired events and registered plain structs.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Result.h"

namespace ra {

using Json = nlohmann::json;
class LoadContext;
class DumpContext;

/// One named field of a registered type. `read` reports errors through the context.
struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const Json& value, LoadContext& ctx)> read;
  std::function<Json(const void* object, DumpContext& ctx)> write;
};

/// An operation that wired events can call: with no argument, or with one (from the event or from
/// a constant in the data).
struct MethodInfo {
  std::string name;
  std::function<void(void* object)> call0;
  /// Builds a call with the given JSON constant; null when the method takes no argument.
  std::function<bool(void* object, const Json& arg, LoadContext& ctx, std::function<void()>& out)> bindConst;
  std::type_index argType = typeid(void);
  std::function<void(void* object, const void* arg)> callWith;  // arg points at an argType value
};

/// A registered type: a component, a data asset, or a plain struct/object held in a field.
struct TypeInfo {
  enum class Kind { Component, Asset, Struct };
  std::string name;
  Kind kind = Kind::Component;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<void*()> createRaw;  // new T; ownership goes to the caller
  /// Deletes an object made by createRaw (a T* passed as void*).
  std::function<void(void*)> destroyRaw;
  /// Converts a T* (as void*) to a pointer to its registered base; set by base<B>().
  std::function<void*(void*)> toBase;
  /// For components: new T as a Component.
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<bool(const void*)> isInstance;  // dynamic type check for polymorphic lists
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;

  /// Field by name, searching base types too.
  const FieldInfo* field(const std::string& fieldName) const;
  const MethodInfo* method(const std::string& methodName) const;
  /// All fields, base types' first.
  std::vector<const FieldInfo*> allFields() const;
  /// True when this type is `other` or derives from it through the registered base chain.
  bool isA(const TypeInfo& other) const;
  /// Converts a pointer to an object of this type (as void*) to one of the registered base
  /// `target`; null when this type does not derive from it.
  void* upcast(void* object, const TypeInfo& target) const;
  /// Field by name with the object pointer adjusted to the type that declares it.
  const FieldInfo* fieldFor(const std::string& fieldName, void*& object) const;
  const MethodInfo* methodFor(const std::string& methodName, void*& object) const;
};

template <class T>
class TypeBuilder;

class Registry {
 public:
  static Registry& instance();

  template <class T>
  TypeBuilder<T> component(const std::string& name);
  /// A shared data asset type (item types, upgrades, palettes): loaded once per run from a file.
  template <class T>
  TypeBuilder<T> asset(const std::string& name);
  /// A plain struct or polymorphic object held by value or by unique_ptr in fields.
  template <class T>
  TypeBuilder<T> structure(const std::string& name);

  /// Names of an enum's values; files may give the name or the number.
  template <class E>
  void enumeration(std::vector<std::pair<std::string, E>> values) {
    auto& tbl = enumTable(typeid(E));
    for (auto& [n, v] : values) tbl.emplace_back(n, int(v));
  }
  std::vector<std::pair<std::string, int>>& enumTable(std::type_index t) { return enums_[t]; }

  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  /// Every registered type of a kind, by name.
  std::vector<const TypeInfo*> all(TypeInfo::Kind kind) const;

  /// Creates a component by registered name; null for an unknown name.
  std::unique_ptr<Component> createComponent(const std::string& name) const;
  /// The registered type of a live component (by its dynamic type), or null.
  const TypeInfo* typeOf(const Component& component) const;
  /// Name of an enum value in a registered table, or empty.
  std::string enumName(std::type_index t, int value) const;

 private:
  template <class T>
  TypeBuilder<T> add(const std::string& name, TypeInfo::Kind kind);
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::type_index, std::vector<std::pair<std::string, int>>> enums_;
};

}  // namespace ra

#include "platform/data/TypeBuilder.h"
