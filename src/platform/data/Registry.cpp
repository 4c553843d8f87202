/*
 * Looks up registered types, fields, methods and enum names, and runs the checks declared on
 * loaded values and objects. Lookups by field or method name start at the most derived type and
 * follow TypeInfo::base upwards. A void* fits only the exact type it was made for, so functions
 * that also carry an object convert it with toBase at each step, keeping pointer and type
 * together.
 */
#include "platform/data/Registry.h"

#include <cmath>
#include <cstdio>

#include "platform/data/LoadContext.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

// Goes on after a failure, so one value can report several broken checks.
bool passChecks(const FieldChecks& checks, const void* value, const Json& v, LoadContext& ctx) {
  bool good = true;
  for (const FieldCheck& c : checks) {
    if (c.ok(value)) continue;
    std::string got = v.dump();
    // A longer dump is cut to 57 bytes plus three dots, so the quoted value takes at most 60.
    if (got.size() > 60) got = got.substr(0, 57) + "...";
    if (std::string why = c.reason ? c.reason(value) : std::string(); !why.empty()) got += ": " + why;
    good = ctx.fail(c.message + " (got " + got + ")");
  }
  return good;
}

bool passObjectChecks(const TypeInfo& info, void* object, LoadContext& ctx) {
  bool good = true;
  void* p = object;
  for (const TypeInfo* t = &info; t; t = t->base) {
    for (const FieldCheck& c : t->checks)
      if (!c.ok(p)) good = ctx.fail(c.message);
    // A base part may lie at another address inside the object, so p must move before the base's
    // checks read through it.
    if (t->base && t->toBase) p = t->toBase(p);
  }
  return good;
}

namespace {
// Whole limits (an int's range) as the integers a designer writes, not as 2.14748365e+09.
std::string limitText(double v) {
  char b[48];
  // Minus zero equals zero, so it is replaced to print as 0 and not -0. Infinity passes the floor
  // test but not the 1e15 bound, and 2.5 is not whole; both go to %.9g.
  if (v == std::floor(v) && std::abs(v) < 1e15)
    std::snprintf(b, sizeof b, "%.0f", v == 0 ? 0.0 : v);
  else
    std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}
}  // namespace

std::string fieldcheck::rangeText(double lo, double hi) {
  return "must be from " + limitText(lo) + " to " + limitText(hi);
}

// A derived type's field hides a base field of the same name. The result points into the fields
// vector, so adding fields to that type can invalidate it.
const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& methodName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto it = t->methods.find(methodName); it != t->methods.end()) return &it->second;
  return nullptr;
}

// Recursion puts the root type's fields first. A name declared in both base and derived type is
// listed twice, unlike in field().
std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->allFields();
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void* TypeInfo::upcast(void* object, const TypeInfo& target) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    // Compared before converting: a target equal to this type gets the pointer back unchanged.
    if (t == &target) return object;
    if (t->base && t->toBase) object = t->toBase(object);
  }
  return nullptr;
}

// The caller's pointer is changed only on a match; when null is returned it still points at the
// original object.
const FieldInfo* TypeInfo::fieldFor(const std::string& fieldName, void*& object) const {
  void* p = object;
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) {
        object = p;
        return &f;
      }
    if (t->base && t->toBase) p = t->toBase(p);
  }
  return nullptr;
}

const MethodInfo* TypeInfo::methodFor(const std::string& methodName, void*& object) const {
  void* p = object;
  for (const TypeInfo* t = this; t; t = t->base) {
    if (auto it = t->methods.find(methodName); it != t->methods.end()) {
      object = p;
      return &it->second;
    }
    if (t->base && t->toBase) p = t->toBase(p);
  }
  return nullptr;
}

// Built on the first call, so registration code run during static initialisation finds it ready.
Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// Exact type only: a class derived from a registered one but not registered itself gives null.
const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all(TypeInfo::Kind kind) const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_)
    if (info->kind == kind) out.push_back(info.get());
  return out;
}

std::unique_ptr<Component> Registry::createComponent(const std::string& name) const {
  const TypeInfo* info = find(name);
  if (!info || info->kind != TypeInfo::Kind::Component || !info->createComponent) return nullptr;
  return info->createComponent();
}

const TypeInfo* Registry::typeOf(const Component& component) const {
  // The dynamic type, not the name: the field accessors cast to exactly that type.
  return find(typeid(component));
}

// When several names share a value, the first one registered wins.
std::string Registry::enumName(std::type_index t, int value) const {
  auto it = enums_.find(t);
  if (it == enums_.end()) return {};
  for (const auto& [n, v] : it->second)
    if (v == value) return n;
  return {};
}

}  // namespace ra
