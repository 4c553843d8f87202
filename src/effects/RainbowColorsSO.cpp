/*
 * Keeps no position of its own: the caller passes the last index in, and an unusable result
 * becomes a null material.
 */
#include "effects/RainbowColorsSO.h"

#include "platform/core/Random.h"

namespace ra {

int RainbowColorsSO::nextIndex(getColorMethods Method, int Index, bool AlwaysNewMaterial) const {
  int n = int(MaterialsList.size());
  if (n == 0) return -1;
  int i = Index;
  switch (Method) {
    case getColorMethods::Sequential:
      // With three materials, Index 1 gives 2 and Index 2 wraps to 0.
      i = Index + 1 >= n ? Index + 1 - n : Index + 1;
      break;
    case getColorMethods::Random:
      // One material: no other index exists, so the draw cannot look for one.
      if (AlwaysNewMaterial && n < 2) return 0;
      i = Random::range(0, n);
      while (AlwaysNewMaterial && i == Index) i = Random::range(0, n);
      break;
  }
  // The wrap subtracts the size only once, so an Index of 7 with three materials gives 5 and ends
  // as -1.
  return i >= 0 && i < n ? i : -1;
}

MaterialRef RainbowColorsSO::GetNextColor(getColorMethods Method, int Index, bool AlwaysNewMaterial) const {
  int i = nextIndex(Method, Index, AlwaysNewMaterial);
  return i < 0 ? nullptr : MaterialsList[size_t(i)];
}

}  // namespace ra
