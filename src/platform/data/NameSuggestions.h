// Hints for a mistyped name in data or on the command line: the nearest valid names ("did you
// mean remainingText?"), or the whole list when it is short and nothing is near.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ra {

struct TypeInfo;
class Node;

/// Edit distance (insertions, deletions, substitutions, swaps of neighbours); letters that differ
/// only in case cost a little less than a substitution so the nearer spelling wins.
int nameDistance(const std::string& a, const std::string& b);

/// " (did you mean X?)", " (did you mean X or Y?)", " (expected one of A, B, C)" or "" (nothing
/// near and too many to list), to append to an error line.
std::string suggestNames(const std::string& wrong, const std::vector<std::string>& valid);

/// The hint for an unknown field of a registered type (its fields and its bases'); with nothing
/// near and too many to list, where to look them up.
std::string suggestField(const std::string& wrong, const TypeInfo& type);
/// The hint for an unknown type name among the registered types that `keep` accepts (or where to
/// look them up).
std::string suggestType(const std::string& wrong, const std::function<bool(const TypeInfo&)>& keep);
/// The hint for a node path that leads nowhere, among the paths of these nodes' trees: "Root/Child"
/// from each root, or with belowRoot, "Child/Sub" below the one root (a template instance).
std::string suggestNodePath(const std::string& wrong, const std::vector<Node*>& roots, bool belowRoot);

}  // namespace ra
