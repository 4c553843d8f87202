// The run options of the browser page, read from its address for testing: "?autoplay&seconds=30
// &scene=2&seed=7". Each is the command line's option of the same name with the same checks, so
// a bad value gets the command line's message; options that name files of the machine have no
// place in a page and are refused.
#pragma once
#include <string_view>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

namespace ra {

/// Parses a query string (with or without its leading '?'); values may be percent-encoded.
Result<RunOptions> parsePageOptions(std::string_view query);

}  // namespace ra
