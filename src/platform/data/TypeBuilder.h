// Fluent registration of one type's fields, their checks and its operations (see Registry.h), and
// the registry's templates that start one. Code that registers types includes this header; it brings
// every field codec (FieldCodec.h, FieldRefCodecs.h).
#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Result.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/FieldTypeName.h"
#include "platform/data/Registry.h"

namespace ra {

/// A base class's member seen as a member of T, so fields inherited from a shared base can be
/// registered on each derived type: `.field("duration", inheritedMember<T>(&Base::duration))`.
template <class T, class M, class B>
M T::*inheritedMember(M B::*member) {
  static_assert(std::is_base_of_v<B, T>);
  return static_cast<M T::*>(member);
}

namespace fieldcheck {
template <class M>
inline constexpr bool kScalar = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
template <class M>
struct ListOf : std::false_type {};
template <class X>
struct ListOf<std::vector<X>> : std::bool_constant<kScalar<X>> {};
/// Numbers and lists of numbers: each such field of a shipped type has a declared range.
template <class M>
inline constexpr bool kNumeric = kScalar<M> || ListOf<M>::value;
template <class M>
inline constexpr bool kRangeable = kNumeric<M> || std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3>;

template <class X>
bool within(X v, double lo, double hi) {
  return double(v) >= lo && double(v) <= hi;
}
inline bool within(Vector2 v, double lo, double hi) { return within(v.x, lo, hi) && within(v.y, lo, hi); }
inline bool within(Vector3 v, double lo, double hi) {
  return within(v.x, lo, hi) && within(v.y, lo, hi) && within(v.z, lo, hi);
}
template <class X>
bool within(const std::vector<X>& v, double lo, double hi) {
  for (const X& x : v)
    if (!within(x, lo, hi)) return false;
  return true;
}
/// "must be from LO to HI".
std::string rangeText(double lo, double hi);
}  // namespace fieldcheck

template <class T, class M>
class FieldBuilder;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  /// A public member field; `.range(...)` or `.check(...)` may follow.
  template <class M>
  FieldBuilder<T, M> field(const std::string& name, M T::*member) {
    FieldInfo& f = addField<M>(name);
    f.read = [member, checks = f.checks](void* o, const Json& v, LoadContext& ctx) {
      M& slot = static_cast<T*>(o)->*member;
      return FieldCodec<M>::read(v, slot, ctx) && passChecks(*checks, &slot, v, ctx);
    };
    f.write = [member](const void* o, DumpContext& ctx) {
      return FieldCodec<M>::write(static_cast<const T*>(o)->*member, ctx);
    };
    return FieldBuilder<T, M>(*info_, info_->fields.size() - 1);
  }

  /// A field read through a getter and written through a setter (for values with side effects);
  /// the checks run before the setter sees the value.
  template <class G, class S>
  FieldBuilder<T, std::decay_t<std::invoke_result_t<G, const T&>>> property(const std::string& name, G getter,
                                                                           S setter) {
    using M = std::decay_t<std::invoke_result_t<G, const T&>>;
    FieldInfo& f = addField<M>(name);
    f.read = [setter, checks = f.checks](void* o, const Json& v, LoadContext& ctx) {
      // References inside the value resolve after the whole file is built, so the value
      // lives on the heap and the setter runs once they are in.
      auto value = std::make_shared<M>();
      size_t before = ctx.deferredCount();
      if (!FieldCodec<M>::read(v, *value, ctx) || !passChecks(*checks, value.get(), v, ctx)) return false;
      if (ctx.deferredCount() == before) {
        std::invoke(setter, *static_cast<T*>(o), *value);
      } else {
        ctx.deferAction([o, setter, value] { std::invoke(setter, *static_cast<T*>(o), *value); });
      }
      return true;
    };
    f.write = [getter](const void* o, DumpContext& ctx) {
      return FieldCodec<M>::write(std::invoke(getter, *static_cast<const T*>(o)), ctx);
    };
    return FieldBuilder<T, M>(*info_, info_->fields.size() - 1);
  }

  /// A condition between fields of one object, checked once its fields are read (a scene's
  /// component after its overrides too); references are not resolved yet.
  template <class P>
  TypeBuilder& checkObject(P pred, std::string message) {
    info_->checks.push_back(FieldCheck{
        [pred](const void* o) { return bool(pred(*static_cast<const T*>(o))); }, std::move(message)});
    return *this;
  }

  /// An operation with no argument that wired events can call.
  TypeBuilder& method(const std::string& name, void (T::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.call0 = [fn](void* o) { (static_cast<T*>(o)->*fn)(); };
    info_->methods[name] = std::move(m);
    return *this;
  }

  /// An operation with one argument: the event's own argument, or a constant given in the data.
  template <class A>
  TypeBuilder& method(const std::string& name, void (T::*fn)(A)) {
    using V = std::decay_t<A>;
    MethodInfo m;
    m.name = name;
    m.argType = typeid(V);
    m.callWith = [fn](void* o, const void* arg) { (static_cast<T*>(o)->*fn)(*static_cast<const V*>(arg)); };
    m.bindConst = [fn](void* o, const Json& v, LoadContext& ctx, std::function<void()>& out) {
      // On the heap: a reference argument is resolved later, into the value the call will use.
      auto value = std::make_shared<V>();
      if (!FieldCodec<V>::read(v, *value, ctx)) return false;
      out = [o, fn, value] { (static_cast<T*>(o)->*fn)(*value); };
      return true;
    };
    info_->methods[name] = std::move(m);
    return *this;
  }

  /// Inherits the fields and operations of a registered base type.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_->base = Registry::instance().find(typeid(B));
    assert(info_->base && "register the base type first");
    info_->toBase = [](void* p) { return static_cast<void*>(static_cast<B*>(static_cast<T*>(p))); };
    return *this;
  }

 protected:
  template <class M>
  FieldInfo& addField(const std::string& name) {
    FieldInfo& f = info_->fields.emplace_back();
    f.name = name;
    f.numeric = fieldcheck::kNumeric<M>;
    f.typeName = &FieldTypeName<M>::get;
    return f;
  }
  TypeInfo* info_;
};

/// The builder right after a field: `.range` and `.check` apply to that field.
template <class T, class M>
class FieldBuilder : public TypeBuilder<T> {
 public:
  FieldBuilder(TypeInfo& info, size_t index) : TypeBuilder<T>(info), index_(index) {}

  /// The value (each element of a list, each component of a vector) must lie in [lo, hi].
  FieldBuilder& range(double lo, double hi) {
    static_assert(fieldcheck::kRangeable<M>, "range() takes numbers, lists of numbers and vectors");
    assert(lo <= hi);
    return add([lo, hi](const M& v) { return fieldcheck::within(v, lo, hi); }, fieldcheck::rangeText(lo, hi));
  }
  /// The value must satisfy pred (called with the field's value); message says what is expected.
  /// A pred that returns a Result<void> adds its error to the message, as the reason.
  template <class P>
  FieldBuilder& check(P pred, std::string message) {
    return add(std::move(pred), std::move(message));
  }

 private:
  template <class P>
  FieldBuilder& add(P pred, std::string message) {
    FieldCheck check{[pred](const void* p) { return bool(pred(*static_cast<const M*>(p))); },
                     std::move(message)};
    if constexpr (std::is_same_v<std::invoke_result_t<P, const M&>, Result<void>>)
      check.reason = [pred](const void* p) {
        Result<void> r = pred(*static_cast<const M*>(p));
        return r ? std::string() : r.error().message;
      };
    this->info_->fields[index_].checks->push_back(std::move(check));
    return *this;
  }
  size_t index_;
};

template <class T>
TypeBuilder<T> Registry::add(const std::string& name, TypeInfo::Kind kind) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->kind = kind;
  info->type = typeid(T);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info->createRaw = [] { return static_cast<void*>(new T()); };
    info->destroyRaw = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Component, T>)
      info->createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  TypeInfo& ref = *info;
  byType_[typeid(T)] = info.get();
  byName_[name] = std::move(info);
  return TypeBuilder<T>(ref);
}

template <class T>
TypeBuilder<T> Registry::component(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>);
  return add<T>(name, TypeInfo::Kind::Component);
}

template <class T>
TypeBuilder<T> Registry::asset(const std::string& name) {
  return add<T>(name, TypeInfo::Kind::Asset);
}

template <class T>
TypeBuilder<T> Registry::structure(const std::string& name) {
  return add<T>(name, TypeInfo::Kind::Struct);
}

}  // namespace ra
