/*
 * Gives a feedback its clock and a host to run sequences on, and keeps the handles so one feedback
 * can be stopped without ending others on that host.
 */
#include "platform/feedback/Feedback.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace ra {

double FeedbackContext::now() const {
  if (!node) return 0;
  const Time& t = node->engine().time();
  return unscaled ? t.unscaledTime : t.time;
}

SequenceHandle FeedbackContext::start(Sequence seq) const {
  if (!sequenceHost) {
    Log::error("a feedback without a player cannot start a sequence");
    return {};
  }
  return sequenceHost->startSequence(std::move(seq));
}

void FeedbackSequences::add(SequenceHandle h) {
  // Dropping finished handles at each add keeps the list from growing over many plays.
  std::erase_if(handles_, [](const SequenceHandle& s) { return !s.running(); });
  if (h.running()) handles_.push_back(std::move(h));
}

void FeedbackSequences::stopAll() {
  // Emptied before the first stop, so handles added during a stop do not disturb the loop.
  auto hs = std::move(handles_);
  handles_.clear();
  for (auto& h : hs) h.stop();
}

size_t FeedbackSequences::running() const {
  return size_t(
      std::count_if(handles_.begin(), handles_.end(), [](const SequenceHandle& s) { return s.running(); }));
}

}  // namespace ra
