// A set of physics layers as a field value: a bit mask that files may write as a number, a hex
// string ("0x300") or a list of layer names from project.json (["Player", "Enemy"]); its codec is in
// FieldCodec.h.
#pragma once
#include <cstdint>

namespace ra {

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  /// Reads as the plain mask the physics queries take.
  constexpr operator uint32_t() const { return value; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
};

}  // namespace ra
