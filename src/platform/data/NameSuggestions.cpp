/*
 * Turns a name that matched nothing into a hint to append to an error line. suggestNames ranks the
 * candidates with nameDistance; the functions after it only gather candidates (fields, types or
 * node paths) and pass them on. When no hint comes back, suggestField and suggestType name a
 * command to run instead, while suggestNodePath returns the empty text.
 */
#include "platform/data/NameSuggestions.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Node.h"
#include "platform/data/Registry.h"

namespace ra {
namespace {

// Two rather than one, so that a difference in case can cost half an edit: "Speed" is 1 away from
// "speed" and "spead" is 2 away.
constexpr int kUnit = 2;  // cost of one edit
constexpr size_t kMaxSuggestions = 3;
constexpr size_t kMaxListed = 12;  // a short list is shown whole when nothing is near

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The last separator differs: a, b and c joined with " or " give "a, b or c".
std::string joinNames(const std::vector<std::string>& names, const char* last) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) s += i + 1 == names.size() ? last : ", ";
    s += names[i];
  }
  return s;
}

}  // namespace

int nameDistance(const std::string& a, const std::string& b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i) * kUnit;
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j) * kUnit;
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      int swap = a[i - 1] == b[j - 1] ? 0 : lower(a[i - 1]) == lower(b[j - 1]) ? 1 : kUnit;
      int best = std::min({d[i - 1][j] + kUnit, d[i][j - 1] + kUnit, d[i - 1][j - 1] + swap});
      // Two swapped neighbours count as one edit: "form" to "from" costs 2 here, where two
      // substitutions would cost 4.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        best = std::min(best, d[i - 2][j - 2] + kUnit);
      d[i][j] = best;
    }
  return d[n][m];
}

std::string suggestNames(const std::string& wrong, const std::vector<std::string>& valid) {
  // Near: within a third of the name's length in edits (at least two), or the same but for case.
  const int limit = std::max<int>(2, static_cast<int>(wrong.size()) / 3) * kUnit;
  // Distances and limit are both in half edits: a wrong name of 10 letters allows 6, one of 3
  // letters allows 4.
  std::vector<std::pair<int, std::string>> near;
  for (const auto& v : valid) {
    int dist = nameDistance(wrong, v);
    if (dist <= limit && v != wrong) near.emplace_back(dist, v);
  }
  // Stable, so names equally far away keep the order the caller listed them in; suggestType thus
  // puts components before assets and structs.
  std::stable_sort(near.begin(), near.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  if (!near.empty()) {
    std::vector<std::string> names;
    for (size_t i = 0; i < near.size() && i < kMaxSuggestions; ++i) names.push_back(near[i].second);
    return " (did you mean " + joinNames(names, " or ") + "?)";
  }
  if (!valid.empty() && valid.size() <= kMaxListed)
    return " (expected one of " + joinNames(valid, " or ") + ")";
  return "";
}

std::string suggestField(const std::string& wrong, const TypeInfo& type) {
  std::vector<std::string> names;
  for (const FieldInfo* f : type.allFields()) names.push_back(f->name);
  std::string hint = suggestNames(wrong, names);
  return hint.empty() ? " (`ropearm types " + type.name + "` lists its fields)" : hint;
}

std::string suggestType(const std::string& wrong, const std::function<bool(const TypeInfo&)>& keep) {
  std::vector<std::string> names;
  for (auto kind : {TypeInfo::Kind::Component, TypeInfo::Kind::Asset, TypeInfo::Kind::Struct})
    for (const TypeInfo* t : Registry::instance().all(kind))
      if (keep(*t)) names.push_back(t->name);
  std::string hint = suggestNames(wrong, names);
  return hint.empty() ? " (`ropearm types` lists every type)" : hint;
}

namespace {
void addPaths(const Node& node, const std::string& path, std::vector<std::string>& out, int depth) {
  out.push_back(path);
  if (depth >= 100) return;  // node trees stop there
  for (int i = 0; i < node.childCount(); ++i)
    addPaths(*node.child(i), path + "/" + node.child(i)->name, out, depth + 1);
}
}  // namespace

std::string suggestNodePath(const std::string& wrong, const std::vector<Node*>& roots, bool belowRoot) {
  std::vector<std::string> paths;
  for (const Node* r : roots) {
    if (!belowRoot) {
      addPaths(*r, r->name, paths, 0);
      continue;
    }
    // Starts at the root's children, since paths below a template root leave out its name; depth 1
    // counts that root.
    for (int i = 0; i < r->childCount(); ++i) addPaths(*r->child(i), r->child(i)->name, paths, 1);
  }
  return suggestNames(wrong, paths);
}

}  // namespace ra
