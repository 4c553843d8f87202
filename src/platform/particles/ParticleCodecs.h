// How particle values are written in data: a MinMaxCurve is a number (constant) or [min, max]
// (random between); a MinMaxGradient is a colour, or {"mode": ..., "color", "colorMax",
// "gradient"}. Include this before registering any field of these types.
// Private to platform/particles.
#pragma once
#include "platform/data/FieldCodec.h"
#include "platform/particles/ParticleSystem.h"

namespace ra {

template <>
struct FieldCodec<MinMaxCurve> {
  static bool read(const Json& v, MinMaxCurve& out, LoadContext& ctx);
  static Json write(const MinMaxCurve& v, DumpContext& ctx);
};

template <>
struct FieldCodec<MinMaxGradient> {
  static bool read(const Json& v, MinMaxGradient& out, LoadContext& ctx);
  static Json write(const MinMaxGradient& v, DumpContext& ctx);
};

}  // namespace ra
