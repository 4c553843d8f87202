// Registry entries of the feedback players and the built-in feedbacks, in both generations.
#pragma once

namespace ra {

/// Registers FeedbackPlayer, FeedbackList, the feedback bases and the built-in feedbacks.
void registerFeedbackTypes();

}  // namespace ra
