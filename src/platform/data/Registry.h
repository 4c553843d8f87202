// The type registry: maps the type names used in scene and asset files to constructors and to
// their fields and operations, by the exact names the game's documentation uses. Registration
// happens once at start-up; afterwards the registry is read-only.
//
//   Registry::instance().component<RopeExtrudedRenderer>("RopeExtrudedRenderer")
//       .field("sides", &RopeExtrudedRenderer::sides).range(3, 64)        // refused outside
//       .field("thicknessScale", &RopeExtrudedRenderer::thicknessScale).range(0.0f, 100.0f);
//   Registry::instance().component<RigidBody>("RigidBody")
//       .property("mass", &RigidBody::mass, &RigidBody::setMass)          // getter and setter
//       .check([](float m) { return m > 0 && m <= 1e5f; }, "must be above 0 and at most 100000")
//       .method("wakeUp", &RigidBody::wakeUp);
//
// A loaded value that fails a field's range or check is a load error naming the file and the
// field's JSON pointer; nothing of the file is committed. Checks are the only place loaded values
// are validated: components trust their registered fields.
//
// Field values are converted by FieldCodec<T> (platform/data/FieldCodec.h), which knows numbers,
// bools, strings, enums registered with enumeration<E>(), vectors, quaternions (Euler degrees),
// colours, curves, gradients, std::vector of any of these, Ref<Node>, Ref<SomeComponent>, shared
// data assets, template references, wired events and registered plain structs.
//
// This header only declares: the JSON library and the codecs stay out of the code that looks types
// up. Code that registers types includes platform/data/TypeBuilder.h, which defines component<T>()
// and the others with every codec.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Result.h"

namespace ra {

using Json = nlohmann::json;
class LoadContext;
class DumpContext;

/// A condition a loaded value must meet, declared where its field (or type) is registered with
/// `.check(pred, "must be ...")` or `.range(lo, hi)`. `ok` gets a pointer to the value (the field's
/// C++ type, or the whole object for a type's check); `message` says what is expected.
struct FieldCheck {
  std::function<bool(const void* value)> ok;
  std::string message;
  /// For a check whose predicate gives a Result: its error, the reason a value failed (a sound
  /// file's bit depth), added to the message.
  std::function<std::string(const void* value)> reason = {};
};
using FieldChecks = std::vector<FieldCheck>;

/// Runs checks on a value just read from v; each failure is an error at ctx's position, quoting v.
bool passChecks(const FieldChecks& checks, const void* value, const Json& v, LoadContext& ctx);
struct TypeInfo;
/// Runs the object checks of a type and its bases on an object of that type (as void*).
bool passObjectChecks(const TypeInfo& info, void* object, LoadContext& ctx);

/// One named field of a registered type. `read` reports errors through the context and runs the
/// field's checks on the value it read.
struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const Json& value, LoadContext& ctx)> read;
  std::function<Json(const void* object, DumpContext& ctx)> write;
  /// Shared with `read`, which was made before the checks were declared.
  std::shared_ptr<FieldChecks> checks = std::make_shared<FieldChecks>();
  /// A number or a list of numbers (every such field of a shipped type declares its range).
  bool numeric = false;
  /// The value's type as a designer writes it, for the type reference (`ropearm types`).
  std::function<std::string()> typeName;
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
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;
  /// Conditions between fields, run on the object (as a pointer to this type) once a file's
  /// object is read; a failure is reported at the object.
  FieldChecks checks;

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
  std::unordered_map<std::type_index, TypeInfo*> byType_;  // looked up for every component loaded
  std::map<std::type_index, std::vector<std::pair<std::string, int>>> enums_;
};

}  // namespace ra
