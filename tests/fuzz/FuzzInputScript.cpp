// Input scripts (`run --input FILE`): any text is a script or an error naming the event and field.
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
  }
  return 0;
}
