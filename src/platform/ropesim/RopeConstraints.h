// The rope's constraint projections (XPBD). Stretch is solved for the whole chain at once (a
// tridiagonal system per pass), so even a rope of a thousand particles holds its rest length in one
// pass; bending is projected particle by particle. All work in place on a step's RopeWork and
// allocate nothing once the scratch has grown to the rope's size.
#pragma once
#include <vector>

#include "platform/ropesim/RopeWork.h"

namespace ra {

/// Scratch space reused between steps so solving allocates nothing once warmed up.
struct ChainScratch {
  std::vector<float> nx, ny, nz;  ///< element directions, one array per axis so passes run wide
  std::vector<float> c, diag, off, offSq, rhs, dl, len, lambda;
};

/// One pass of the chain's stretch constraints. alphaTilde = compliance / h². Lambdas accumulate
/// in scratch.lambda until the next resetChain.
void solveChain(RopeWork& p, float alphaTilde, ChainScratch& s);
/// Starts a sub-step: sets the accumulated lambdas to zero.
void resetChain(const RopeWork& p, ChainScratch& s);
/// Scratch space of the bending pass.
struct BendScratch {
  std::vector<float> k;           ///< per particle, from prepareBending
  std::vector<float> ex, ey, ez;  ///< per-axis offsets, so the passes run several at a time
};

/// Starts a step's bending: true when bending is soft enough against the inverse masses (and has
/// no rest bend) for all its constraints to be projected from the same positions at once, in
/// which case it keeps their coefficients in s. Call again whenever the inverse masses change.
bool prepareBending(const RopeWork& p, float alphaTilde, BendScratch& s);
/// One pass of the bending constraints (each interior particle toward its neighbours' line);
/// soft is what prepareBending said for the same particles and alphaTilde.
void solveBending(RopeWork& p, float alphaTilde, bool soft, BendScratch& s);
/// Pulls elements longer than (1 + maxStretch) × rest back to that length (hard limit).
void limitStretch(RopeWork& p, float maxStretch);

}  // namespace ra
