// Project-wide physics settings: gravity, the 32-layer collision matrix and whether queries hit
// triggers. The app fills this from the project settings; the defaults let every layer collide.
#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Vector.h"

namespace ra {

/// Mask of every layer except "Ignore Raycast" (layer 2): what queries use when not told.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct PhysicsSettings {
  /// World units per second squared.
  Vector3 gravity{0, -9.81f, 0};
  /// Row i, bit j: layers i and j collide. Kept symmetric by setLayersCollide.
  std::array<uint32_t, 32> collisionMatrix = filledMatrix();
  /// Whether queries that do not say otherwise report trigger colliders.
  bool queriesHitTriggers = true;

  bool layersCollide(int a, int b) const { return (collisionMatrix[size_t(a & 31)] >> (b & 31)) & 1u; }
  void setLayersCollide(int a, int b, bool collide) {
    auto set = [&](int r, int c) {
      uint32_t bit = 1u << (c & 31);
      collisionMatrix[size_t(r & 31)] =
          collide ? (collisionMatrix[size_t(r & 31)] | bit) : (collisionMatrix[size_t(r & 31)] & ~bit);
    };
    set(a, b);
    set(b, a);
  }

 private:
  static std::array<uint32_t, 32> filledMatrix() {
    std::array<uint32_t, 32> m;
    m.fill(kAllLayers);
    return m;
  }
};

}  // namespace ra
