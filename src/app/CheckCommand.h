// `ropearm check`: validates data files the way a run loads them and reports every broken file.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace ra {

/// Runs `ropearm check [--assets DIR] [FILES...]`; `args` are the words after "check". Returns
/// 0 when every file is valid, 1 when any is broken (or there is nothing to check), 2 for bad usage.
int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ra
