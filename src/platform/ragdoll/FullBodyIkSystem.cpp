/*
 * Solves the registered IK components in the order they were added; the list holds plain pointers,
 * so each must be removed before it is destroyed.
 */
#include "platform/ragdoll/FullBodyIkSystem.h"

#include <algorithm>

#include "platform/ragdoll/FullBodyIk.h"

namespace ra {

void FullBodyIkSystem::afterOnAfterFrame() {
  for (size_t i = 0; i < solvers_.size(); ++i) solvers_[i]->solve();
}

void FullBodyIkSystem::add(FullBodyIk& ik) {
  if (std::find(solvers_.begin(), solvers_.end(), &ik) == solvers_.end()) solvers_.push_back(&ik);
}

void FullBodyIkSystem::remove(FullBodyIk& ik) { std::erase(solvers_, &ik); }

}  // namespace ra
