/*
 * Turns references written in JSON into live pointers and bound calls, in two stages. While a file
 * is read, the parse functions check only the shape and copy out strings; the resolve and bind
 * functions run later, from resolvers queued with LoadContext::defer, when nodes can be looked up
 * by path. Assets and templates skip the second stage, since AssetDatabase reads their files on
 * the spot. Failures are reported through ctx and come back as false or null.
 */
#include "platform/data/FieldRefCodecs.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/NameSuggestions.h"

namespace ra {
namespace codec {

// A null componentName marks a node-only reference and also picks the wording of the error. When
// the component is left out, *componentName is not touched, so a caller passing an empty string
// can tell that no type was named.
bool parseNodeRef(const Json& v, std::string& path, std::string* componentName, LoadContext& ctx) {
  const char* expected = componentName ? "expected a node path or {\"node\": path, \"component\": \"Type\"}"
                                       : "expected a node path or {\"node\": path}";
  if (v.is_string()) {
    path = v.get<std::string>();
    return true;
  }
  if (!v.is_object() || !v.contains("node") || !v["node"].is_string()) return ctx.fail(expected);
  if (!onlyKeys(v, {"node", "component"}, ctx)) return false;
  path = v["node"].get<std::string>();
  if (v.contains("component")) {
    PointerScope at(ctx, "component");
    if (!componentName) return ctx.fail("a node reference names no component");
    if (!v["component"].is_string()) return ctx.fail("expected a component type name");
    *componentName = v["component"].get<std::string>();
  }
  return true;
}

bool needScope(LoadContext& ctx) {
  return ctx.hasScope() || ctx.fail("references to nodes are only allowed in scenes and templates");
}

Node* resolveNode(const std::string& path, LoadContext& ctx) {
  Node* n = ctx.findNode(path);
  if (!n) {
    auto scope = ctx.scope();
    ctx.fail("no node \"" + path + "\" in this file" +
             (scope ? suggestNodePath(path, scope->roots, scope->templateRoot) : std::string()));
  }
  return n;
}

// Takes the first component, in node order, whose registered type is typeName or derives from it,
// so naming a base type finds a derived component. Components of unregistered types are passed
// over.
Component* resolveComponent(Node& node, const std::string& typeName, LoadContext& ctx) {
  const TypeInfo* info = Registry::instance().find(typeName);
  if (!info || info->kind != TypeInfo::Kind::Component) {
    ctx.fail("unknown component type \"" + typeName + "\"" +
             suggestType(typeName, [](const TypeInfo& t) { return t.kind == TypeInfo::Kind::Component; }));
    return nullptr;
  }
  for (int i = 0; i < node.componentCount(); ++i) {
    Component* c = node.component(i);
    const TypeInfo* t = Registry::instance().typeOf(*c);
    if (t && t->isA(*info)) return c;
  }
  ctx.fail("node \"" + node.path() + "\" has no " + typeName + " component");
  return nullptr;
}

std::string typeLabel(std::type_index type) {
  const TypeInfo* info = Registry::instance().find(type);
  return info ? info->name : std::string("matching");
}

bool parseWired(const Json& v, WiredSpec& out, LoadContext& ctx) {
  const char* expected =
      "expected a call {\"target\": {\"node\": path, \"component\": \"Type\"}, \"method\": \"Name\"}";
  if (!v.is_object() || !v.contains("target") || !v.contains("method")) return ctx.fail(expected);
  if (!onlyKeys(v, {"target", "method", "arg"}, ctx)) return false;
  {
    PointerScope at(ctx, "target");
    const Json& t = v["target"];
    // parseNodeRef would accept a bare path or a missing component; a call needs the type to look
    // up its method, so both are refused first.
    if (!t.is_object() || !t.contains("component"))
      return ctx.fail("expected {\"node\": path, \"component\": \"Type\"}");
    if (!parseNodeRef(t, out.node, &out.component, ctx)) return false;
  }
  if (!v["method"].is_string()) {
    PointerScope at(ctx, "method");
    return ctx.fail("expected a method name");
  }
  out.method = v["method"].get<std::string>();
  // Kept apart from the value so that an explicit null still counts as a given argument.
  out.hasArg = v.contains("arg");
  if (out.hasArg) out.arg = v["arg"];
  return true;
}

bool resolveWired(const WiredSpec& spec, LoadContext& ctx, Ref<Component>& target, void*& object,
                  const MethodInfo*& method, std::string& label) {
  Node* n;
  Component* c;
  {
    PointerScope at(ctx, "target");
    n = resolveNode(spec.node, ctx);
    if (!n) return false;
    c = resolveComponent(*n, spec.component, ctx);
    if (!c) return false;
  }
  // Not null here: resolveComponent only returns a component for which typeOf gave an entry.
  const TypeInfo* info = Registry::instance().typeOf(*c);
  // The cast to void* yields the address of the most derived object, which can differ from c when
  // Component is not its first base.
  object = dynamic_cast<void*>(c);
  method = info->methodFor(spec.method, object);
  if (!method) {
    PointerScope at(ctx, "method");
    return ctx.fail(spec.component + " has no method \"" + spec.method + "\"");
  }
  target = Ref<Component>(c);
  label = n->path() + "#" + spec.component;
  return true;
}

bool bindWired0(const WiredSpec& spec, Ref<Component> target, void* object, const MethodInfo& m,
                LoadContext& ctx, std::function<void()>& out) {
  if (spec.hasArg) {
    PointerScope at(ctx, "arg");
    if (!m.bindConst) return ctx.fail("method \"" + spec.method + "\" takes no argument");
    std::function<void()> bound;
    // The constant is bound once, at load, so a wrong value is reported at "arg" rather than when
    // the event fires.
    if (!m.bindConst(object, spec.arg, ctx, bound)) return false;
    out = [target, bound] {
      if (target) bound();
    };
    return true;
  }
  if (!m.call0) {
    PointerScope at(ctx, "method");
    return ctx.fail("method \"" + spec.method + "\" needs an argument: give \"arg\"");
  }
  auto call = m.call0;
  // Each call tests the Ref before using the raw object pointer, which by itself cannot show that
  // the component is gone.
  out = [target, object, call] {
    if (target) call(object);
  };
  return true;
}

// The types must match exactly, with no conversion: an event passing int does not match a method
// taking float, and the binder then falls back to bindWired0.
bool takesArg(const MethodInfo& m, std::type_index argType) { return m.callWith && m.argType == argType; }

void callWithArg(const MethodInfo& m, void* object, const void* arg) { m.callWith(object, arg); }

Json writeWired(const std::string& target, const std::string& method) {
  // The last '#' is used, so one inside a node name stays with the path: A#1/B#Door gives node
  // A#1/B and component Door. With no '#', the whole text is the node.
  size_t hash = target.rfind('#');
  Json t = {{"node", target.substr(0, hash)},
            {"component", hash == std::string::npos ? "" : target.substr(hash + 1)}};
  return Json{{"target", t}, {"method", method}};
}

// Null is returned both for a JSON null and for a failure; isNull tells the two apart.
std::shared_ptr<void> loadAsset(const Json& v, std::type_index type, bool& isNull, LoadContext& ctx) {
  isNull = v.is_null();
  if (isNull) return nullptr;
  std::string path;
  if (v.is_string()) {
    path = v.get<std::string>();
  } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
    if (!onlyKeys(v, {"asset"}, ctx)) return nullptr;
    path = v["asset"].get<std::string>();
  } else {
    ctx.fail("expected an asset path or {\"asset\": path}");
    return nullptr;
  }
  const TypeInfo* want = registeredType(type, ctx);
  if (!want) return nullptr;
  const AssetDatabase::LoadedAsset* a = AssetDatabase::instance().loadAsset(path, ctx);
  if (!a) return nullptr;
  void* p = a->type->upcast(a->object, *want);
  if (!p) {
    ctx.fail("\"" + path + "\" is a " + a->type->name + ", expected a " + want->name);
    return nullptr;
  }
  // Shares ownership with the cache; points at the requested base.
  return std::shared_ptr<void>(a->holder, p);
}

Json writeAsset(const std::shared_ptr<const void>& asset, DumpContext& ctx) { return ctx.assetPath(asset); }

}  // namespace codec

bool FieldCodec<TemplateRef>::read(const Json& v, TemplateRef& out, LoadContext& ctx) {
  out = TemplateRef();
  if (v.is_null()) return true;
  std::string path;
  if (v.is_string()) {
    path = v.get<std::string>();
  } else if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
    path = v["template"].get<std::string>();
  } else {
    return ctx.fail("expected a template path or {\"template\": path}");
  }
  // The file is read here only to check that it has a root; the reference stores just the path.
  auto json = AssetDatabase::instance().readJson(path, ctx);
  if (!json) return false;
  if (!json->is_object() || !json->contains("root"))
    return ctx.fail("\"" + path + "\" is not a template file (expected {\"root\": node})");
  out = TemplateRef(path);
  return true;
}

Json FieldCodec<TemplateRef>::write(const TemplateRef& v, DumpContext&) {
  return v.empty() ? Json(nullptr) : Json(v.path());
}

}  // namespace ra
