// `ropearm types`: the reference of every registered component, data asset and struct type, with
// each field's value type, default and accepted range, and the operations wired events can call.
// docs/components.md is this output (a test fails when it is stale).
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

/// The whole reference as Markdown, or one type's section (an unknown name is an error that
/// suggests the nearest names).
Result<std::string> typeReference(const std::string& typeName = "");

/// Runs `ropearm types [TYPE]`; `args` are the words after "types". 0 done, 2 bad usage or name.
int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ra
