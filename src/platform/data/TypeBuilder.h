// Fluent registration of one type's fields and operations (see Registry.h).
#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/data/FieldCodec.h"
#include "platform/data/Registry.h"

namespace ra {

/// A base class's member seen as a member of T, so fields inherited from a shared base can be
/// registered on each derived type: `.field("duration", inheritedMember<T>(&Base::duration))`.
template <class T, class M, class B>
M T::*inheritedMember(M B::*member) {
  static_assert(std::is_base_of_v<B, T>);
  return static_cast<M T::*>(member);
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  /// A public member field.
  template <class M>
  TypeBuilder& field(const std::string& name, M T::*member) {
    info_->fields.push_back(FieldInfo{name,
                                      [member](void* o, const Json& v, LoadContext& ctx) {
                                        return FieldCodec<M>::read(v, static_cast<T*>(o)->*member, ctx);
                                      },
                                      [member](const void* o, DumpContext& ctx) {
                                        return FieldCodec<M>::write(static_cast<const T*>(o)->*member, ctx);
                                      }});
    return *this;
  }

  /// A field read through a getter and written through a setter (for values with side effects).
  template <class G, class S>
  TypeBuilder& property(const std::string& name, G getter, S setter) {
    using M = std::decay_t<std::invoke_result_t<G, const T&>>;
    info_->fields.push_back(FieldInfo{
        name,
        [setter](void* o, const Json& v, LoadContext& ctx) {
          // References inside the value resolve after the whole file is built, so the value
          // lives on the heap and the setter runs once they are in.
          auto value = std::make_shared<M>();
          size_t before = ctx.deferredCount();
          if (!FieldCodec<M>::read(v, *value, ctx)) return false;
          if (ctx.deferredCount() == before) {
            std::invoke(setter, *static_cast<T*>(o), *value);
          } else {
            ctx.deferAction([o, setter, value] { std::invoke(setter, *static_cast<T*>(o), *value); });
          }
          return true;
        },
        [getter](const void* o, DumpContext& ctx) {
          return FieldCodec<M>::write(std::invoke(getter, *static_cast<const T*>(o)), ctx);
        }});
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
      V value{};
      if (!FieldCodec<V>::read(v, value, ctx)) return false;
      out = [o, fn, value] { (static_cast<T*>(o)->*fn)(value); };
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

 private:
  TypeInfo* info_;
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
  if constexpr (std::is_polymorphic_v<T>) info->isInstance = [](const void* p) { return p != nullptr; };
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
