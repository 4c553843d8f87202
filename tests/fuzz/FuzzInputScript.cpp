// Input scripts (`run --input FILE`): any text is a script or an error naming the event and field,
// and a script's own text (as --record-input writes it) reads back to the same script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto script = ra::InputScript::parse(text, "fuzz.json");
  if (script) {
    // A parsed script's events are in time order with finite times; the run relies on both.
    double last = 0;
    for (const auto& event : script->events()) {
      if (!(event.t >= last)) __builtin_trap();
      last = event.t;
    }
    // What a recording writes reads back to the same script.
    const std::string written = script->text();
    auto again = ra::InputScript::parse(written, "again.json");
    if (!again || again->text() != written) __builtin_trap();
  }
  return 0;
}
