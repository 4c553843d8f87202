// Field codecs for references: nodes and components by path (resolved once every node of the
// file exists), shared data assets and templates by file, wired events by target and method, and
// polymorphic objects by registered type name. Included by TypeBuilder.h.
#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/WiredEvent.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/TemplateRef.h"

namespace ra {

struct MethodInfo;

namespace codec {
/// Parses "path" or {"node": path[, "component": "Type"]}; componentName may be null when a
/// component is not allowed.
bool parseNodeRef(const Json& v, std::string& path, std::string* componentName, LoadContext& ctx);
/// The node at a reference path of the current file, or an error naming the dangling path.
Node* resolveNode(const std::string& path, LoadContext& ctx);
/// The component named typeName on node (a registered component type), or an error.
Component* resolveComponent(Node& node, const std::string& typeName, LoadContext& ctx);
/// Registered name of a C++ type for messages ("a T component").
std::string typeLabel(std::type_index type);
/// Node and component references need a file with nodes; data assets have none.
bool needScope(LoadContext& ctx);

/// One wired call as written in a file.
struct WiredSpec {
  std::string node, component, method;
  Json arg;
  bool hasArg = false;
};
bool parseWired(const Json& v, WiredSpec& out, LoadContext& ctx);
/// Finds the target and its method; label is "path#Type" for dumps.
bool resolveWired(const WiredSpec& spec, LoadContext& ctx, Ref<Component>& target, void*& object,
                  const MethodInfo*& method, std::string& label);
/// A zero-argument call of the method (with the constant argument when given).
bool bindWired0(const WiredSpec& spec, Ref<Component> target, void* object, const MethodInfo& m,
                LoadContext& ctx, std::function<void()>& out);
bool takesArg(const MethodInfo& m, std::type_index argType);
void callWithArg(const MethodInfo& m, void* object, const void* arg);
Json writeWired(const std::string& target, const std::string& method);

/// The shared data asset at a file (loaded once per run); error unless it is a `type`.
std::shared_ptr<void> loadAsset(const Json& v, std::type_index type, bool& isNull, LoadContext& ctx);
Json writeAsset(const std::shared_ptr<const void>& asset, DumpContext& ctx);
}  // namespace codec

/// A data asset file of type T (or derived) read through the asset folder, shared per run like an
/// asset field's value; null with the errors in ctx. For code that builds without a scene file.
template <class T>
std::shared_ptr<const T> loadAssetFile(const std::string& path, LoadContext& ctx) {
  bool isNull = false;
  return std::static_pointer_cast<const T>(codec::loadAsset(Json(path), typeid(T), isNull, ctx));
}

/// Ref<Node>: "Root/Child", {"node": path} or null. Ref<T> of a component type:
/// {"node": path, "component": "Type"}, or a path meaning the first T on that node.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool read(const Json& v, Ref<T>& out, LoadContext& ctx) {
    out.reset();
    if (v.is_null()) return true;
    std::string path, component;
    if (!codec::parseNodeRef(v, path, std::is_same_v<T, Node> ? nullptr : &component, ctx)) return false;
    if (!codec::needScope(ctx)) return false;
    Ref<T>* target = &out;
    ctx.defer([target, path, component](LoadContext& c) {
      Node* n = codec::resolveNode(path, c);
      if (!n) return false;
      if constexpr (std::is_same_v<T, Node>) {
        *target = Ref<Node>(n);
      } else {
        T* t = nullptr;
        if (component.empty()) {
          t = n->getComponent<T>();
          if (!t) return c.fail("node \"" + path + "\" has no " + codec::typeLabel(typeid(T)) + " component");
        } else {
          Component* any = codec::resolveComponent(*n, component, c);
          if (!any) return false;
          t = dynamic_cast<T*>(any);
          if (!t) return c.fail("component \"" + component + "\" is not a " + codec::typeLabel(typeid(T)));
        }
        *target = Ref<T>(t);
      }
      return true;
    });
    return true;
  }
  static Json write(const Ref<T>& v, DumpContext& ctx) {
    if constexpr (std::is_same_v<T, Node>)
      return ctx.nodePath(v.get());
    else
      return ctx.componentRef(v.get());
  }
};

/// A shared data asset: "data/items/coin.json", {"asset": path} or null.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static bool read(const Json& v, std::shared_ptr<T>& out, LoadContext& ctx) {
    bool isNull = false;
    std::shared_ptr<void> p = codec::loadAsset(v, typeid(T), isNull, ctx);
    if (!p && !isNull) return false;
    out = std::static_pointer_cast<T>(p);
    return true;
  }
  static Json write(const std::shared_ptr<T>& v, DumpContext& ctx) {
    return codec::writeAsset(std::static_pointer_cast<const void>(std::shared_ptr<const T>(v)), ctx);
  }
};

/// "templates/enemy.json", {"template": path} or null.
template <>
struct FieldCodec<TemplateRef> {
  static bool read(const Json& v, TemplateRef& out, LoadContext& ctx);
  static Json write(const TemplateRef& v, DumpContext& ctx);
};

/// [{"target": {"node": path, "component": "Type"}, "method": "Name", "arg"?: constant}, ...]
template <class... A>
struct FieldCodec<WiredEvent<A...>> {
  static bool read(const Json& v, WiredEvent<A...>& out, LoadContext& ctx) {
    out.clear();
    if (v.is_null()) return true;
    if (!v.is_array()) return ctx.fail("expected a list of calls");
    if (!codec::needScope(ctx)) return false;
    bool good = true;
    for (size_t i = 0; i < v.size(); ++i) {
      PointerScope at(ctx, i);
      codec::WiredSpec spec;
      if (!codec::parseWired(v[i], spec, ctx)) {
        good = false;
        continue;
      }
      WiredEvent<A...>* event = &out;
      ctx.defer([event, spec](LoadContext& c) { return bind(spec, *event, c); });
    }
    return good;
  }
  static Json write(const WiredEvent<A...>& v, DumpContext&) {
    Json a = Json::array();
    for (const auto& call : v.calls())
      if (!call.target.empty()) a.push_back(codec::writeWired(call.target, call.method));
    return a;
  }

 private:
  static bool bind(const codec::WiredSpec& spec, WiredEvent<A...>& event, LoadContext& c) {
    Ref<Component> target;
    void* object = nullptr;
    const MethodInfo* m = nullptr;
    std::string label;
    if (!codec::resolveWired(spec, c, target, object, m, label)) return false;
    if constexpr (sizeof...(A) == 1) {
      using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      if (!spec.hasArg && codec::takesArg(*m, typeid(Arg))) {
        event.addCall(label, spec.method, [target, object, m](A... a) {
          if (target) codec::callWithArg(*m, object, &a...);
        });
        return true;
      }
    }
    std::function<void()> fn;
    if (!codec::bindWired0(spec, target, object, *m, c, fn)) return false;
    event.addCall(label, spec.method, [fn](A...) { fn(); });
    return true;
  }
};

/// A polymorphic object of a registered type deriving from B: {"type": "Name", ...fields} or null.
template <class B>
struct FieldCodec<std::unique_ptr<B>> {
  static_assert(std::has_virtual_destructor_v<B>, "objects held by unique_ptr<B> need a virtual destructor");
  static bool read(const Json& v, std::unique_ptr<B>& out, LoadContext& ctx) {
    out.reset();
    if (v.is_null()) return true;
    return codec::readPolymorphic(v, typeid(B), ctx, [&out](void* p) { out.reset(static_cast<B*>(p)); });
  }
  static Json write(const std::unique_ptr<B>& v, DumpContext& ctx) {
    if (!v) return nullptr;
    return codec::writePolymorphic(dynamic_cast<const void*>(v.get()), typeid(*v), ctx);
  }
};

}  // namespace ra
