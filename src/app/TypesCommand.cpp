/*
 * Builds Markdown from the type registry, so the text follows what is registered and not a
 * hand-kept list. Types are registered first, then either one named type or each group in turn is
 * rendered as a section with a field table and a line of operations. The defaults in the table
 * come from constructing a real object of the type and writing its fields out as JSON. The command
 * wrapper checks the arguments and sends text or error to the right stream.
 */
#include "app/TypesCommand.h"

#include <memory>
#include <ostream>

#include "app/Registration.h"
#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/data/DumpContext.h"
#include "platform/data/NameSuggestions.h"
#include "platform/data/Registry.h"
#include "platform/data/WorldDump.h"

namespace ra {
namespace {

const char* kUsage = R"(usage: ropearm types [TYPE]
Lists every registered component, data asset and struct type with its fields (value type, default,
accepted values, meaning) and the operations wired events can call; with TYPE only that type.
docs/components.md holds the same text.
)";

const char* kIntro = R"(# Component and data asset reference

Written by `ropearm types` (`build/release/src/app/ropearm types > docs/components.md`); a test
fails when this file is stale. Field values are written as `docs/data-format.md` describes; a
field that is not given keeps the default shown. "Accepted" lists the checks a loaded value must
pass (a value outside them is a load error naming the file and pointer); "meaning" says what the
field does, with its units, as registered beside it (`.describe`). Operations are what a wired
event's `"method"` can name.
)";

// A bare pipe would end the table cell early, so "a|b" becomes "a\|b". Empty text becomes one
// space.
std::string cell(std::string s) {
  std::string out;
  for (char c : s) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out.empty() ? " " : out;
}

// Gives an operation's argument type as a reader of the data files would write it, so float and
// double share one name. Other types use their registered name, or "value" when the registry does
// not know them.
std::string argName(std::type_index t) {
  if (t == typeid(int)) return "int";
  if (t == typeid(float) || t == typeid(double)) return "float";
  if (t == typeid(bool)) return "bool";
  if (t == typeid(std::string)) return "string";
  if (t == typeid(Vector3)) return "[x, y, z]";
  if (t == typeid(Vector2)) return "[x, y]";
  if (t == typeid(Color)) return "colour";
  if (t == typeid(Quaternion)) return "rotation";
  const TypeInfo* info = Registry::instance().find(t);
  return info ? info->name : "value";
}

// Defaults as a fresh object holds them, in file syntax; shortened when long (curves, lists).
std::vector<std::string> defaults(const TypeInfo& info, const std::vector<const FieldInfo*>& fields) {
  std::vector<std::string> out(fields.size(), "(none)");
  // A type that cannot be constructed here keeps "(none)" for each field. The result has one entry
  // per field in the same order, which section relies on when it pairs them by index.
  if (!info.createRaw) return out;
  // The object is held as a plain void pointer, so the type's own destroyRaw has to be the
  // deleter; it also runs on an early exit.
  std::unique_ptr<void, std::function<void(void*)>> object(info.createRaw(), info.destroyRaw);
  DumpContext ctx;
  for (size_t i = 0; i < fields.size(); ++i) {
    void* target = object.get();
    const FieldInfo* f = info.fieldFor(fields[i]->name, target);
    // A field that is not found on the object or has no writer gives an empty Json, shown as null.
    Json value = f && f->write ? f->write(target, ctx) : Json();
    normalizeNumbers(value);  // 0.3, not 0.30000001192092896
    std::string text = value.dump();
    // Text of 61 bytes or more is cut to 57 plus three dots, so an entry is at most 60 bytes long.
    // The cut counts bytes, not characters.
    out[i] = text.size() > 60 ? text.substr(0, 57) + "..." : text;
  }
  return out;
}

std::string section(const TypeInfo& info) {
  std::string s = "### " + info.name + "\n\n";
  if (info.base) s += "Derives from `" + info.base->name + "` (its fields and operations included).\n\n";
  // Asked of components alone: a data asset or struct without createComponent is not called
  // abstract.
  if (info.kind == TypeInfo::Kind::Component && !info.createComponent)
    s += "Abstract: only derived types are placed.\n\n";
  std::vector<const FieldInfo*> fields = info.allFields();
  if (fields.empty()) s += "No fields.\n\n";
  if (!fields.empty()) {
    std::vector<std::string> values = defaults(info, fields);
    s += "| field | type | default | accepted | meaning |\n|---|---|---|---|---|\n";
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldInfo& f = *fields[i];
      std::string accepted;
      // The messages of all checks on a field share one cell, parted by semicolons; a field
      // without checks leaves it blank.
      for (const FieldCheck& c : *f.checks) accepted += (accepted.empty() ? "" : "; ") + c.message;
      s += "| `" + f.name + "` | " + cell(f.typeName ? f.typeName() : "value") + " | `" + cell(values[i]) +
           "` | " + cell(accepted) + " | " + cell(f.description) + " |\n";
    }
    s += "\n";
  }
  // Operations are collected from the type itself up through its bases, so its own come first. One
  // without callWith takes no argument and is shown with empty brackets.
  std::vector<std::string> ops;
  for (const TypeInfo* t = &info; t; t = t->base)
    for (const auto& [name, m] : t->methods)
      ops.push_back("`" + name + "(" + (m.callWith ? argName(m.argType) : "") + ")`");
  if (!ops.empty()) {
    s += "Operations:";
    for (size_t i = 0; i < ops.size(); ++i) s += (i ? ", " : " ") + ops[i];
    s += "\n\n";
  }
  return s;
}

// Gathers the names of all three kinds as candidates for the suggestion after an unknown type
// name.
std::vector<std::string> allNames() {
  std::vector<std::string> names;
  for (auto kind : {TypeInfo::Kind::Component, TypeInfo::Kind::Asset, TypeInfo::Kind::Struct})
    for (const TypeInfo* t : Registry::instance().all(kind)) names.push_back(t->name);
  return names;
}

}  // namespace

Result<std::string> typeReference(const std::string& typeName) {
  // Has to come before the lookups below, which would otherwise search a registry these types are
  // not yet in.
  registerAllTypes();
  if (!typeName.empty()) {
    const TypeInfo* info = Registry::instance().find(typeName);
    if (!info) return makeError("unknown type \"" + typeName + "\"" + suggestNames(typeName, allNames()));
    return section(*info);
  }
  std::string out = kIntro;
  const std::pair<TypeInfo::Kind, const char*> groups[] = {
      {TypeInfo::Kind::Component, "Components"},
      {TypeInfo::Kind::Asset, "Data assets"},
      {TypeInfo::Kind::Struct, "Structs and objects held in fields"}};
  for (const auto& [kind, title] : groups) {
    out += "\n## " + std::string(title) + "\n\n";
    for (const TypeInfo* t : Registry::instance().all(kind)) out += section(*t);
  }
  while (out.ends_with("\n\n")) out.pop_back();
  // Each section ends with a blank line; the trimming above leaves the text with a single newline
  // at its end.
  return out;
}

int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Only the first word is tested, so --help followed by other words still prints the usage and
  // succeeds.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("-"))) {
    err << "ropearm types: expected at most one type name\n" << kUsage;
    return 2;
  }
  // An empty name asks for the whole reference, so an empty argument does the same as none.
  Result<std::string> text = typeReference(args.empty() ? "" : args[0]);
  if (!text) {
    err << "ropearm types: " << text.error().message << "\n";
    return 2;
  }
  out << *text;
  return 0;
}

}  // namespace ra
