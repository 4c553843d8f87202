/*
 * Turns parsed JSON into nodes and components under a given parent. build chooses between a plain
 * node and a template instance; buildInstance reads the template's file, and buildTemplate calls
 * build again for its root, so nested templates share one depth count and one template chain.
 * Component fields pass through readField, whether they come from the component or from an
 * override. Errors go to the shared LoadContext, and building goes on where it can, so that one
 * load reports several of them.
 */
#include "platform/data/NodeBuilder.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/NameSuggestions.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

namespace {
// Only the text of an error: buildPlain tests the keys itself, so a new key has to be added in
// both places.
const char* const kPlainKeys =
    "name, tag, layer, active, position, rotation, scale, keepAcrossLoads, components, children";
// Goes with the tests in buildInstance. An instance has no tag, layer or components key; those
// come from the template file.
const char* const kInstanceKeys =
    "template, name, active, position, rotation, scale, keepAcrossLoads, overrides, children";

// For the chain a, b and the last path a, gives "a -> b -> a".
std::string chainText(const std::vector<std::string>& chain, const std::string& last) {
  std::string s;
  for (const auto& c : chain) s += c + " -> ";
  return s + last;
}
}  // namespace

Node* NodeBuilder::build(const Json& j, Node& parent, bool sceneRoot, bool* keep) {
  if (!j.is_object()) {
    ctx_.fail("expected a node object");
    return nullptr;
  }
  // Tested before the count goes up, so with a limit of 100 the hundredth nested build still runs
  // and the next is refused. A template instance takes two levels, one for itself and one for the
  // template's root.
  if (depth_ >= kMaxNodeDepth) {
    ctx_.fail("nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    return nullptr;
  }
  // Nothing may return between here and the decrement, or the nodes that follow would count as
  // nested deeper than they are.
  ++depth_;
  auto tmpl = j.find("template");
  Node* n = tmpl != j.end() ? buildInstance(j, *tmpl, parent, sceneRoot, keep)
                            : buildPlain(j, parent, sceneRoot, keep);
  --depth_;
  return n;
}

// Reads one key that plain nodes and instances share. Callers ignore the result, since failures
// are already in the context; they must filter the keys first, because an unknown one returns
// false without recording an error.
bool NodeBuilder::readCommon(const std::string& key, const Json& v, Node& node, bool sceneRoot, bool* keep) {
  PointerScope at(ctx_, key);
  if (key == "name") return FieldCodec<std::string>::read(v, node.name, ctx_);
  if (key == "active") {
    bool on = true;
    if (!FieldCodec<bool>::read(v, on, ctx_)) return false;
    node.setActive(on);  // staged: no calls
    return true;
  }
  if (key == "position" || key == "scale") {
    // Read into a local first, so a value that fails leaves the node's transform as it was.
    Vector3 p;
    if (!FieldCodec<Vector3>::read(v, p, ctx_)) return false;
    key == "position" ? node.setLocalPosition(p) : node.setLocalScale(p);
    return true;
  }
  if (key == "rotation") {
    Quaternion q;
    if (!FieldCodec<Quaternion>::read(v, q, ctx_)) return false;
    node.setLocalRotation(q);
    return true;
  }
  if (key == "keepAcrossLoads") {
    bool on = false;
    if (!FieldCodec<bool>::read(v, on, ctx_)) return false;
    if (on && !sceneRoot) return ctx_.fail("only a root node of a scene can be kept across loads");
    // Written only when the key is present, so the caller has to set a starting value.
    if (keep) *keep = on;
    return true;
  }
  if (key == "children") {
    buildChildren(v, node);
    return true;
  }
  return false;
}

Node* NodeBuilder::buildPlain(const Json& j, Node& parent, bool sceneRoot, bool* keep) {
  if (!j.contains("name")) {
    ctx_.fail("a node needs a \"name\"");
    return nullptr;
  }
  // Created before its keys are read, so a node with bad keys stays under the parent and is still
  // returned; only a missing name, checked above, creates nothing.
  Node& node = parent.createChild("");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "children") continue;  // after the components, below
    if (k == "name" || k == "active" || k == "position" || k == "rotation" || k == "scale" ||
        k == "keepAcrossLoads") {
      readCommon(k, *it, node, sceneRoot, keep);
      continue;
    }
    PointerScope at(ctx_, k);
    if (k == "tag") {
      if (FieldCodec<std::string>::read(*it, node.tag, ctx_) && !project_.hasTag(node.tag)) {
        // The hint is empty when the project has no tags, or has more than twelve and none is
        // near; the message then points to the file that lists them.
        if (std::string hint = suggestNames(node.tag, project_.tags); !hint.empty())
          ctx_.fail("unknown tag \"" + node.tag + "\"" + hint);
        else
          ctx_.fail("unknown tag \"" + node.tag + "\" (tags are listed in project.json)");
      }
    } else if (k == "layer") {
      project_.readLayer(*it, node.layer, ctx_);
    } else if (k == "components") {
      if (!it->is_array()) {
        ctx_.fail("expected a list of components");
        continue;
      }
      for (size_t i = 0; i < it->size(); ++i) {
        PointerScope atIndex(ctx_, i);
        buildComponent((*it)[i], node);
      }
    } else {
      ctx_.fail("unknown key \"" + k + "\" of a node (expected " + kPlainKeys + ")");
    }
  }
  // Keys come sorted, so "children" would precede "components": a child's UI rectangle would then
  // place itself against a parent that has no rectangle yet and sit off by half the parent's size.
  if (auto children = j.find("children"); children != j.end())
    readCommon("children", *children, node, sceneRoot, keep);
  return &node;
}

void NodeBuilder::buildChildren(const Json& v, Node& node) {
  if (!v.is_array()) {
    ctx_.fail("expected a list of nodes");
    return;
  }
  // A child that fails is skipped and its siblings are still built. Passing false for sceneRoot
  // makes readCommon refuse keepAcrossLoads: true below the root.
  for (size_t i = 0; i < v.size(); ++i) {
    PointerScope at(ctx_, i);
    build(v[i], node, false);
  }
}

bool NodeBuilder::readField(const TypeInfo& info, void* object, const std::string& name, const Json& v) {
  PointerScope at(ctx_, name);
  void* target = object;
  const FieldInfo* f = info.fieldFor(name, target);
  if (!f) return ctx_.fail("unknown field \"" + name + "\" of " + info.name + suggestField(name, info));
  // Keyed by object, not by target, which fieldFor is given to work with. An override of a field
  // thus meets the key that the template's own read used, and the references queued by that read
  // are dropped.
  ctx_.beginField(object, name);
  bool good = f->read(target, v, ctx_);
  ctx_.endField();
  return good;
}

void NodeBuilder::buildComponent(const Json& j, Node& node) {
  auto typeKey = j.is_object() ? j.find("type") : j.end();
  if (typeKey == j.end() || !typeKey->is_string()) {
    ctx_.fail("expected a component {\"type\": \"Name\", ...fields}");
    return;
  }
  const std::string& type = typeKey->get_ref<const std::string&>();
  const TypeInfo* named = Registry::instance().find(type);
  // The registry holds assets and structs too, and a type without createComponent cannot be built
  // from data; each of these is refused as unknown.
  if (!named || named->kind != TypeInfo::Kind::Component || !named->createComponent) {
    PointerScope at(ctx_, "type");
    ctx_.fail("unknown component type \"" + type + "\"" +
              suggestType(type, [](const TypeInfo& t) { return t.kind == TypeInfo::Kind::Component; }));
    return;
  }
  std::unique_ptr<Component> c = named->createComponent();
  c->setTypeName(type);
  Component& comp = node.addComponent(std::move(c));
  const TypeInfo& info = *Registry::instance().typeOf(comp);
  // The address of the whole object, whatever base the reference has. applyOverride computes it
  // the same way, so both give readField the same key for one component.
  void* object = dynamic_cast<void*>(&comp);
  bool good = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it == typeKey) continue;
    if (it.key() == "enabled") {
      PointerScope at(ctx_, "enabled");
      bool on = true;
      if (FieldCodec<bool>::read(*it, on, ctx_)) comp.setEnabled(on);
      continue;
    }
    // readField stands left of && so that it runs even after an earlier field failed, and every
    // bad field gets its error.
    good = readField(info, object, it.key(), *it) && good;
  }
  // Skipped after a failed field: the checks would judge a half-read object and add errors that
  // only follow from the first.
  if (good) passObjectChecks(info, object, ctx_);
}

Node* NodeBuilder::buildTemplate(const std::string& path, const Json& file, Node& parent) {
  auto& chain = ctx_.templateChain();
  // Only templates still being built are in the chain, so using one twice side by side is fine,
  // while a template that includes itself, directly or through others, is caught before it
  // recurses.
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
    ctx_.fail("cyclic template use: " + chainText(chain, path));
    return nullptr;
  }
  // Shared, because references queued while the tree is built keep this scope after the function
  // has returned.
  auto scope = std::make_shared<RefScope>();
  scope->templateRoot = true;
  LoadContext::FileScope inFile(ctx_, path, scope);
  if (!file.is_object() || !file.contains("root") || file.size() != 1) {
    ctx_.fail("expected a template file {\"root\": node}");
    return nullptr;
  }
  chain.push_back(path);
  Node* root;
  {
    PointerScope at(ctx_, "root");
    // With sceneRoot false a template file cannot ask to be kept across loads; an instance at the
    // root of a scene still can, through its own keys.
    root = build(file["root"], parent, false);
  }
  chain.pop_back();
  // Filled in only now, which is early enough: queued references look in the scope when they are
  // resolved, after all nodes exist.
  if (root) scope->roots = {root};
  return root;
}

// Order matters here: the template is built first, then the instance's own keys replace its values
// and append children, and overrides come last.
Node* NodeBuilder::buildInstance(const Json& j, const Json& tmpl, Node& parent, bool sceneRoot, bool* keep) {
  std::string path;
  // Keeps the parsed file alive while buildTemplate reads from it.
  std::shared_ptr<const Json> file;
  {
    PointerScope at(ctx_, "template");
    if (!FieldCodec<std::string>::read(tmpl, path, ctx_)) return nullptr;
    file = AssetDatabase::instance().readJson(path, ctx_);
    if (!file) return nullptr;
  }
  Node* root;
  {
    // A cycle is reported where the file includes the template.
    PointerScope at(ctx_, "template");
    root = buildTemplate(path, *file, parent);
  }
  if (!root) return nullptr;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "template" || k == "overrides") continue;
    if (k == "name" || k == "active" || k == "position" || k == "rotation" || k == "scale" ||
        k == "keepAcrossLoads" || k == "children") {
      readCommon(k, *it, *root, sceneRoot, keep);
    } else {
      PointerScope at(ctx_, k);
      ctx_.fail("unknown key \"" + k + "\" of a template instance (expected " + kInstanceKeys + ")");
    }
  }
  // Left until after the loop, so the children that the instance adds are already in place when
  // override paths are looked up.
  if (auto overrides = j.find("overrides"); overrides != j.end()) {
    PointerScope at(ctx_, "overrides");
    if (!overrides->is_array()) {
      ctx_.fail("expected a list of overrides");
    } else {
      for (size_t i = 0; i < overrides->size(); ++i) {
        PointerScope atIndex(ctx_, i);
        applyOverride((*overrides)[i], *root);
      }
    }
  }
  return root;
}

void NodeBuilder::applyOverride(const Json& j, Node& root) {
  const char* expected =
      "expected an override {\"path\": \"Child\", \"component\": \"Type\", \"fields\": {...}}";
  auto component = j.is_object() ? j.find("component") : j.end();
  auto fields = j.is_object() ? j.find("fields") : j.end();
  if (component == j.end() || fields == j.end()) {
    ctx_.fail(expected);
    return;
  }
  // Checked before anything is changed. The path is optional, so a misspelled "path" would
  // otherwise go unnoticed and the fields would land on the wrong node.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "path" && it.key() != "component" && it.key() != "fields") {
      PointerScope at(ctx_, it.key());
      ctx_.fail("unknown key \"" + it.key() + "\" of an override");
      return;
    }
  std::string path, type;
  if (auto p = j.find("path"); p != j.end()) {
    PointerScope at(ctx_, "path");
    if (!FieldCodec<std::string>::read(*p, path, ctx_)) return;
  }
  Node* node = root.find(path);
  if (!node) {
    PointerScope at(ctx_, "path");
    ctx_.fail("no node \"" + path + "\" in the template instance" + suggestNodePath(path, {&root}, true));
    return;
  }
  Component* c = nullptr;
  {
    PointerScope at(ctx_, "component");
    if (!FieldCodec<std::string>::read(*component, type, ctx_)) return;
    c = codec::resolveComponent(*node, type, ctx_);
    if (!c) return;
  }
  PointerScope at(ctx_, "fields");
  if (!fields->is_object()) {
    ctx_.fail("expected an object of fields");
    return;
  }
  const TypeInfo& info = *Registry::instance().typeOf(*c);
  void* object = dynamic_cast<void*>(c);
  bool good = true;
  for (auto it = fields->begin(); it != fields->end(); ++it)
    good = readField(info, object, it.key(), *it) && good;
  // The checks ran on the template's values in buildComponent; they run again because overridden
  // fields now stand beside ones the template set.
  if (good) passObjectChecks(info, object, ctx_);
}

}  // namespace ra
