// The floating-text feedback in both generations: at each play it takes a world text from the pool,
// puts it at the play position (or at a target transform), and over its lifetime moves it along
// a direction and fades it, optionally colouring it from a gradient; then returns it to the pool.
// The text shown is the value at the moment of the play.
#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"
#include "platform/pool/PoolTemplate.h"

namespace ra {

class Node;

enum class FloatingTextPosition { PlayPosition, TargetTransform };

struct FloatingTextSettings {
  /// The text shown.
  std::string Value = "100";
  FloatingTextPosition PositionMode = FloatingTextPosition::PlayPosition;
  /// Where the text appears in TargetTransform mode (the play position when missing).
  Ref<Node> TargetTransform;
  /// Added to the spawn position (world units).
  Vector3 Offset;
  /// Seconds from spawn to return, on the feedback's clock.
  float Lifetime = 0.75f;
  /// World direction of the motion; MoveDistance world units covered along MoveCurve over the life.
  Vector3 Direction{0, 1, 0};
  float MoveDistance = 1;
  Curve MoveCurve = Curve::linear01();
  /// Alpha over the normalised life (1 to 0 by default: a fade out).
  Curve AlphaCurve = Curve::linear(0, 1, 1, 0);
  /// Colour when ForceColor is off.
  Color TextColor = Color::white();
  /// On: the colour follows AnimateColorGradient over the life instead of TextColor.
  bool ForceColor = false;
  Gradient AnimateColorGradient;
  /// Text height in world units; multiplied by the play intensity when IntensityScalesSize.
  float FontSize = 0.5f;
  bool IntensityScalesSize = false;
  /// A template with a text element (on its root or below) to use instead of the plain text node.
  TemplateRef TextTemplate;

  /// The pooled world text: TextTemplate, or a plain text node when it is empty.
  PoolTemplate textTemplate() const;
};

/// Spawns one text at once and animates it; stopping the sequence returns the text to the pool.
/// The settings are copied, so later changes do not touch a text already shown.
Sequence floatingTextSequence(FeedbackContext ctx, FloatingTextSettings s, Vector3 position, float intensity);

class FloatingTextFeedback : public PlayerFeedback, public FloatingTextSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  float FeedbackDuration() const override { return Lifetime; }
  void setFeedbackDuration(float seconds) override { Lifetime = seconds; }
};

class FloatingTextFeedbackComponent : public LegacyFeedback, public FloatingTextSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  float FeedbackDuration() const override { return Lifetime; }
  void setFeedbackDuration(float seconds) override { Lifetime = seconds; }
};

}  // namespace ra
