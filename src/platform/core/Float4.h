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
  static constexpr int kWidth = 1;
  using Mask = bool;
  float v;

  static Float1 load(const float* p) { return {*p}; }
  static Float1 splat(float s) { return {s}; }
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
  static bool any(Mask m) { return m; }
  static bool all(Mask m) { return m; }
};

/// Four plain lanes: Float4 where the processor offers no vector unit we use, and the reference
/// the vector forms are tested against.
struct Float4Plain {
  static constexpr int kWidth = 4;
  struct Mask {
    bool lane[4];
  };
  float v[4];
  template <class Op>
  static Float4Plain map(Float4Plain a, Float4Plain b, Op op) {
    return {{op(a.v[0], b.v[0]), op(a.v[1], b.v[1]), op(a.v[2], b.v[2]), op(a.v[3], b.v[3])}};
  }
  static Float4Plain load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  static Float4Plain splat(float s) { return {{s, s, s, s}}; }
  static Float4Plain set(float a, float b, float c, float d) { return {{a, b, c, d}}; }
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
  static bool any(Mask m) { return m.lane[0] || m.lane[1] || m.lane[2] || m.lane[3]; }
  static bool all(Mask m) { return m.lane[0] && m.lane[1] && m.lane[2] && m.lane[3]; }
};

#if defined(__SSE2__) || (defined(__ARM_NEON) && defined(__aarch64__))
struct Float4 {
  static constexpr int kWidth = 4;
#if defined(__SSE2__)
  using Mask = __m128;
  __m128 v;
  static Float4 load(const float* p) { return {_mm_loadu_ps(p)}; }
  static Float4 splat(float s) { return {_mm_set1_ps(s)}; }
  static Float4 set(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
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
  static bool any(Mask m) { return _mm_movemask_ps(m) != 0; }
  static bool all(Mask m) { return _mm_movemask_ps(m) == 0xF; }
#elif defined(__ARM_NEON) && defined(__aarch64__)
  using Mask = uint32x4_t;
  float32x4_t v;
  static Float4 load(const float* p) { return {vld1q_f32(p)}; }
  static Float4 splat(float s) { return {vdupq_n_f32(s)}; }
  static Float4 set(float a, float b, float c, float d) {
    const float v[4] = {a, b, c, d};
    return {vld1q_f32(v)};
  }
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
  static bool any(Mask m) { return vmaxvq_u32(m) != 0; }
  static bool all(Mask m) { return vminvq_u32(m) != 0; }
#endif
};
#else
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
