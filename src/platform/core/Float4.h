// Four floats worked on as one: SSE2 on x86-64, NEON on 64-bit ARM, four plain lanes elsewhere.
// Each operation is the IEEE single-precision one lane by lane, so a loop written with it gives
// the same bits as its scalar form; Float1 is that scalar form with the same interface, and
// forLanes runs one body over a range four at a time and then one at a time for the rest.
#pragma once
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace ra {

/// One float with Float4's interface, for the lanes left over at the end of a range.
struct Float1 {
  /// Lanes in one value.
  static constexpr int kWidth = 1;
  /// Result of a comparison: one flag per lane.
  using Mask = bool;
  /// The lane.
  float v;

  /// The float at p.
  static Float1 load(const float* p) { return {*p}; }
  /// s in the lane.
  static Float1 splat(float s) { return {s}; }
  /// Writes the lane to p.
  void store(float* p) const { *p = v; }
  friend Float1 operator+(Float1 a, Float1 b) { return {a.v + b.v}; }
  friend Float1 operator-(Float1 a, Float1 b) { return {a.v - b.v}; }
  friend Float1 operator*(Float1 a, Float1 b) { return {a.v * b.v}; }
  friend Float1 operator/(Float1 a, Float1 b) { return {a.v / b.v}; }
  friend Float1 operator-(Float1 a) { return {-a.v}; }
  friend Float1 sqrt(Float1 a) { return {std::sqrt(a.v)}; }
  // As the vector units' minimum and maximum for ordinary numbers; which of two zeros or a NaN
  // comes out is not promised.
  friend Float1 min(Float1 a, Float1 b) { return {a.v < b.v ? a.v : b.v}; }
  friend Float1 max(Float1 a, Float1 b) { return {a.v > b.v ? a.v : b.v}; }
  friend Mask operator>(Float1 a, Float1 b) { return a.v > b.v; }
  friend Mask operator!=(Float1 a, Float1 b) { return a.v != b.v; }
  /// m ? a : b.
  friend Float1 select(Mask m, Float1 a, Float1 b) { return m ? a : b; }
  /// True when a lane's flag is set.
  static bool any(Mask m) { return m; }
  /// True when every lane's flag is set.
  static bool all(Mask m) { return m; }
};

/// Four plain lanes: Float4 where the processor offers no vector unit we use, and the reference
/// the vector forms are tested against.
struct Float4Plain {
  /// Lanes in one value.
  static constexpr int kWidth = 4;
  /// Result of a comparison: one flag per lane.
  struct Mask {
    /// Lane k's flag.
    bool lane[4];
  };
  /// The lanes.
  float v[4];
  template <class Op>
  /// Lane by lane op(a, b).
  static Float4Plain map(Float4Plain a, Float4Plain b, Op op) {
    return {{op(a.v[0], b.v[0]), op(a.v[1], b.v[1]), op(a.v[2], b.v[2]), op(a.v[3], b.v[3])}};
  }
  /// Four floats from p (any alignment).
  static Float4Plain load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  /// s in every lane.
  static Float4Plain splat(float s) { return {{s, s, s, s}}; }
  /// Lanes a, b, c, d in that order.
  static Float4Plain set(float a, float b, float c, float d) { return {{a, b, c, d}}; }
  /// Writes the four lanes to p (any alignment).
  void store(float* p) const {
    for (int k = 0; k < 4; ++k) p[k] = v[k];
  }
  friend Float4Plain operator+(Float4Plain a, Float4Plain b) {
    return map(a, b, [](float x, float y) { return x + y; });
  }
  friend Float4Plain operator-(Float4Plain a, Float4Plain b) {
    return map(a, b, [](float x, float y) { return x - y; });
  }
  friend Float4Plain operator*(Float4Plain a, Float4Plain b) {
    return map(a, b, [](float x, float y) { return x * y; });
  }
  friend Float4Plain operator/(Float4Plain a, Float4Plain b) {
    return map(a, b, [](float x, float y) { return x / y; });
  }
  friend Float4Plain operator-(Float4Plain a) { return {{-a.v[0], -a.v[1], -a.v[2], -a.v[3]}}; }
  friend Float4Plain sqrt(Float4Plain a) {
    return {{std::sqrt(a.v[0]), std::sqrt(a.v[1]), std::sqrt(a.v[2]), std::sqrt(a.v[3])}};
  }
  friend Float4Plain min(Float4Plain a, Float4Plain b) {
    return map(a, b, [](float x, float y) { return x < y ? x : y; });
  }
  friend Float4Plain max(Float4Plain a, Float4Plain b) {
    return map(a, b, [](float x, float y) { return x > y ? x : y; });
  }
  friend Mask operator>(Float4Plain a, Float4Plain b) {
    return {{a.v[0] > b.v[0], a.v[1] > b.v[1], a.v[2] > b.v[2], a.v[3] > b.v[3]}};
  }
  friend Mask operator!=(Float4Plain a, Float4Plain b) {
    return {{a.v[0] != b.v[0], a.v[1] != b.v[1], a.v[2] != b.v[2], a.v[3] != b.v[3]}};
  }
  friend Float4Plain select(Mask m, Float4Plain a, Float4Plain b) {
    Float4Plain r;
    for (int k = 0; k < 4; ++k) r.v[k] = m.lane[k] ? a.v[k] : b.v[k];
    return r;
  }
  /// True when any lane's flag is set.
  static bool any(Mask m) { return m.lane[0] || m.lane[1] || m.lane[2] || m.lane[3]; }
  /// True when every lane's flag is set.
  static bool all(Mask m) { return m.lane[0] && m.lane[1] && m.lane[2] && m.lane[3]; }
};

#if defined(__SSE2__) || (defined(__ARM_NEON) && defined(__aarch64__))
/// Four lanes in the processor's vector unit; lane by lane as Float4Plain, the same bits.
struct Float4 {
  /// Lanes in one value.
  static constexpr int kWidth = 4;
#if defined(__SSE2__)
  /// Result of a comparison: all bits of a lane set or clear.
  using Mask = __m128;
  /// The lanes.
  __m128 v;
  /// Four floats from p (any alignment).
  static Float4 load(const float* p) { return {_mm_loadu_ps(p)}; }
  /// s in every lane.
  static Float4 splat(float s) { return {_mm_set1_ps(s)}; }
  /// Lanes a, b, c, d in that order.
  static Float4 set(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
  /// Writes the four lanes to p (any alignment).
  void store(float* p) const { _mm_storeu_ps(p, v); }
  friend Float4 operator+(Float4 a, Float4 b) { return {_mm_add_ps(a.v, b.v)}; }
  friend Float4 operator-(Float4 a, Float4 b) { return {_mm_sub_ps(a.v, b.v)}; }
  friend Float4 operator*(Float4 a, Float4 b) { return {_mm_mul_ps(a.v, b.v)}; }
  friend Float4 operator/(Float4 a, Float4 b) { return {_mm_div_ps(a.v, b.v)}; }
  friend Float4 operator-(Float4 a) { return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))}; }  // the sign bit
  friend Float4 sqrt(Float4 a) { return {_mm_sqrt_ps(a.v)}; }
  friend Float4 min(Float4 a, Float4 b) { return {_mm_min_ps(a.v, b.v)}; }
  friend Float4 max(Float4 a, Float4 b) { return {_mm_max_ps(a.v, b.v)}; }
  friend Mask operator>(Float4 a, Float4 b) { return _mm_cmpgt_ps(a.v, b.v); }
  friend Mask operator!=(Float4 a, Float4 b) { return _mm_cmpneq_ps(a.v, b.v); }
  friend Float4 select(Mask m, Float4 a, Float4 b) {
    return {_mm_or_ps(_mm_and_ps(m, a.v), _mm_andnot_ps(m, b.v))};
  }
  /// True when any lane's flag is set.
  static bool any(Mask m) { return _mm_movemask_ps(m) != 0; }
  /// True when every lane's flag is set.
  static bool all(Mask m) { return _mm_movemask_ps(m) == 0xF; }
#elif defined(__ARM_NEON) && defined(__aarch64__)
  /// Result of a comparison: all bits of a lane set or clear.
  using Mask = uint32x4_t;
  /// The lanes.
  float32x4_t v;
  /// Four floats from p (any alignment).
  static Float4 load(const float* p) { return {vld1q_f32(p)}; }
  /// s in every lane.
  static Float4 splat(float s) { return {vdupq_n_f32(s)}; }
  /// Lanes a, b, c, d in that order.
  static Float4 set(float a, float b, float c, float d) {
    const float v[4] = {a, b, c, d};
    return {vld1q_f32(v)};
  }
  /// Writes the four lanes to p (any alignment).
  void store(float* p) const { vst1q_f32(p, v); }
  friend Float4 operator+(Float4 a, Float4 b) { return {vaddq_f32(a.v, b.v)}; }
  friend Float4 operator-(Float4 a, Float4 b) { return {vsubq_f32(a.v, b.v)}; }
  friend Float4 operator*(Float4 a, Float4 b) { return {vmulq_f32(a.v, b.v)}; }
  friend Float4 operator/(Float4 a, Float4 b) { return {vdivq_f32(a.v, b.v)}; }
  friend Float4 operator-(Float4 a) { return {vnegq_f32(a.v)}; }
  friend Float4 sqrt(Float4 a) { return {vsqrtq_f32(a.v)}; }
  friend Float4 min(Float4 a, Float4 b) { return {vminq_f32(a.v, b.v)}; }
  friend Float4 max(Float4 a, Float4 b) { return {vmaxq_f32(a.v, b.v)}; }
  friend Mask operator>(Float4 a, Float4 b) { return vcgtq_f32(a.v, b.v); }
  friend Mask operator!=(Float4 a, Float4 b) { return vmvnq_u32(vceqq_f32(a.v, b.v)); }
  friend Float4 select(Mask m, Float4 a, Float4 b) { return {vbslq_f32(m, a.v, b.v)}; }
  /// True when any lane's flag is set.
  static bool any(Mask m) { return vmaxvq_u32(m) != 0; }
  /// True when every lane's flag is set.
  static bool all(Mask m) { return vminvq_u32(m) != 0; }
#endif
};
#else
/// No vector unit: the plain lanes.
using Float4 = Float4Plain;
#endif

/// Calls body(i, Float4{}) for i = begin, begin + 4, ... while four lanes fit before end, then
/// body(i, Float1{}) for each index left. The body reads its type from the second argument.
template <class Body>
inline void forLanes(int begin, int end, Body&& body) {
  int i = begin;
  for (; i + Float4::kWidth <= end; i += Float4::kWidth) body(i, Float4{});
  for (; i < end; ++i) body(i, Float1{});
}

}  // namespace ra
