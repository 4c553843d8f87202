/*
 * Follows a target through a ring of its past poses. Assigning a target starts ResetPosesCo, which
 * rebuilds the ring and then sets initialized, and from then on onFrame may call CalculateAndMove.
 * That method first fills the ring without moving the node, then overwrites one slot per call and
 * moves toward the oldest pose left. trackerPoses, bufferSize and counter belong together, so
 * resetPosesBuffer renews all three at once.
 */
#include "followers/Tesk_SmoothDelayedFollower.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/CharConv.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SmoothDamp.h"
#include "platform/ui/InputField.h"

namespace ra {

namespace {
/// The whole text as one finite number (surrounding spaces allowed); false otherwise.
bool parseDelay(const std::string& text, float& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(*b))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(e[-1]))) --e;
  if (b < e && *b == '+') ++b;
  float v = 0;
  auto [end, ec] = fromChars(b, e, v);
  // Parsing must end exactly at the trimmed end, so "1.5s" is refused because of the s, and so is
  // a value that is infinite or NaN.
  if (ec != std::errc() || end != e || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

void Tesk_SmoothDelayedFollower::AssignToFollowObject(Ref<Node> ToFollow) {
  ToFollowObject = std::move(ToFollow);
  startSequence(ResetPosesCo());
}

Sequence Tesk_SmoothDelayedFollower::ResetPosesCo() {
  co_await NextPhysicsStep{};
  resetPosesBuffer(delayTime);
  co_await NextPhysicsStep{};
  // Set only after the ring has been rebuilt and one more physics step has passed, so a first
  // assignment does not move the node earlier.
  initialized = true;
}

void Tesk_SmoothDelayedFollower::resetPositionBufferSize(Ref<InputField> trackerDelayInputField) {
  InputField* field = trackerDelayInputField.get();
  if (!field) {
    Log::warning(node().name + ": resetPositionBufferSize has no input field");
    return;
  }
  float parsed = 0;
  if (!parseDelay(field->text(), parsed)) {
    Log::warning(node().name + ": delay \"" + field->text() + "\" is not a number; kept " +
                 std::to_string(delayTime));
    return;
  }
  delayTime = parsed;
  resetPosesBuffer(delayTime);
}

void Tesk_SmoothDelayedFollower::resetPosesBuffer(float _delayTime) {
  counter = 0;
  const float dt = time().deltaTime;
  fps = dt > 0 ? 1.0f / dt : 0.0f;
  // A delay of a frame or less (zero, negative, or no frame time yet) leaves no read position in
  // the ring; capacity 1 then replays the pose just written, i.e. smooths toward the live target.
  const float size = std::ceil(fps * _delayTime);
  // With a frame time of 0.02 s and a delay of 0.5 s, fps is 50 and the ring gets 25 slots. The
  // cap is applied before the cast, as converting a float too large for int is undefined.
  bufferSize = size >= 1 ? int(std::min(size, 1e6f)) : 1;
  trackerPoses.clear();
  if (Node* target = ToFollowObject.get())
    trackerPoses.push_back(std::make_shared<trackerPos>(target->position(), target->rotation()));
}

void Tesk_SmoothDelayedFollower::onFrame() {
  if (CanFollow && initialized && ToFollowObject) CalculateAndMove();
}

void Tesk_SmoothDelayedFollower::CalculateAndMove() {
  Node* target = ToFollowObject.get();
  if (!target) return;
  auto pose = std::make_shared<trackerPos>(target->position(), target->rotation());
  // Filling phase: the node stands still and counter stays 0. After a reset that recorded one
  // pose, a ring of 25 takes 24 more calls to fill.
  if (int(trackerPoses.size()) < bufferSize) {
    trackerPoses.push_back(std::move(pose));
    return;
  }
  const int size = bufferSize;
  const int w = counter % size;
  trackerPoses[size_t(w)] = std::move(pose);
  // The slot after the one just written holds the oldest pose. With size 4 and counter 6, w is 2
  // and r is 3, written three calls ago; at w = 3 the read wraps to slot 0.
  const int r = w + 1 == size ? 0 : w + 1;
  const trackerPos& oldest = *trackerPoses[size_t(r)];
  const float k = std::clamp(FollowSpeed, 0.0f, 1.0f);
  const Vector3 own = node().position();
  // Position is eased twice: k picks a point between the node and the old pose (0 and 10 with k
  // 0.5 give 5), and smoothDamp then moves toward that point. Rotation gets only the blend by k.
  DesiredPos = own + (oldest.position - own) * k;
  DesiredRot = Quaternion::nlerp(node().rotation(), oldest.rotation, k);
  const float dt = time().deltaTime;
  node().setPosition(smoothDamp(own, DesiredPos, refVelocity, SmoothFactor, kNoMaxSpeed, dt));
  node().setRotation(DesiredRot);
  counter += 1;
}

}  // namespace ra
