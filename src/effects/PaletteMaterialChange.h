// The palette material feedbacks: each play changes one renderer's material to the next of the
// palette's materials (in order, at random, or always the first), at once or blended along a curve
// on the feedback's clock. Both generations share PaletteMaterialChange; they differ only in where
// their blends run and which node their messages name. An index that falls outside the list
// changes nothing and is reported.
#pragma once
#include <string>
#include <vector>

#include "effects/ColorsManager.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"
#include "platform/render/Material.h"

namespace ra {

class Renderer;

class PaletteMaterialChange {
 public:
  enum class Methods { Sequential = 0, Random = 1, Single = 2 };
  virtual ~PaletteMaterialChange() = default;

  Ref<Renderer> TargetRenderer;
  Methods Method = Methods::Sequential;
  /// Sequential: start again at the first material after the last; off, stay on the last.
  bool Loop = true;
  /// Random: never pick the index used last (when the list has another).
  bool AlwaysNewMaterial = true;
  /// Counted as the last index used before the first play.
  int InitialIndex = 0;
  /// Replaced by the palette's materials at every play unless customColorSet.
  std::vector<MaterialRef> Materials;
  /// Blend over TransitionDuration seconds instead of swapping.
  bool InterpolateTransition = false;
  float TransitionDuration = 1;
  /// Blend progress 0..1 to blend factor.
  Curve TransitionCurve = Curve::linear01();
  int _currentIndex = 0;
  float _startedAt = 0;
  SequenceHandle _coroutine;
  /// The palette; ColorsManager::cm when empty at initialisation.
  Ref<ColorsManager> colorsManager;
  /// Use the editor's Materials instead of the palette's.
  bool customColorSet = false;
  /// Designer data only.
  int CurrentIndex = 0;

  /// The index into Materials for this play (stored in _currentIndex except in Single mode).
  virtual int DetermineNextIndex();
  /// One blend of the renderer's own material from originalMaterial toward newMaterial.
  virtual Sequence TransitionMaterial(MaterialRef originalMaterial, MaterialRef newMaterial);

 protected:
  void initializeChange();
  void playChange();
  void stopChange(bool active);
  float durationOfChange() const { return InterpolateTransition ? TransitionDuration : 0; }
  void setDurationOfChange(float seconds) {
    if (InterpolateTransition) TransitionDuration = seconds;
  }

  /// Seconds on the feedback's clock.
  virtual double clock() const = 0;
  virtual SequenceHandle startBlend(Sequence seq) = 0;
  /// The node named in messages.
  virtual std::string messageNode() const = 0;

 private:
  std::string prefix() const;
};

class TeskFeedbackColorManagerMaterialChange : public LegacyFeedback, public PaletteMaterialChange {
 public:
  void CustomInitialization(Component& owner) override;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
  float FeedbackDuration() const override { return durationOfChange(); }
  void setFeedbackDuration(float seconds) override { setDurationOfChange(seconds); }

 protected:
  double clock() const override;
  SequenceHandle startBlend(Sequence seq) override { return startSequence(std::move(seq)); }
  std::string messageNode() const override;
};

class PlayerFeedback_TeskColorManager_MatChange : public PlayerFeedback, public PaletteMaterialChange {
 public:
  /// Designer data only.
  bool cacheCM = true;

  void CustomInitialization(FeedbackPlayer& owner) override;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
  float FeedbackDuration() const override { return durationOfChange(); }
  void setFeedbackDuration(float seconds) override { setDurationOfChange(seconds); }

 protected:
  double clock() const override { return feedbackTime(); }
  SequenceHandle startBlend(Sequence seq) override { return startSequence(std::move(seq)); }
  std::string messageNode() const override;
};

}  // namespace ra
