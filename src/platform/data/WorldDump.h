// A JSON picture of the running world: the active scene, the frame and time, and every live node
// (kept ones included) in hierarchy order with its world position and every registered field of
// its registered components, references written as node paths. Numbers are rounded to six
// significant digits so that two identical runs give byte-identical text.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace ra {

using Json = nlohmann::json;
class Engine;

/// {"scene": {"index", "name"}, "frame", "time", "nodes": [{"path", "active", "position",
/// "components": [{"type", "enabled", "fields"}]}]}
Json dumpWorld(Engine& engine);

/// Rounds every float in j to six significant digits (no -0; non-finite becomes null).
void normalizeNumbers(Json& j);

/// Text of a dump: indented, keys sorted, numbers normalised; ends with a newline.
std::string dumpText(const Json& dump);

}  // namespace ra
