// A gunman's shooting: while its enemy stands armed (alive, not held, not knocked limp, not
// stunned by a recent hit) inside the play area and the level is still being played (from its
// load, but not while the meta screen holds the start), it counts up to its shot. The last aimSeconds before the shot it shows its aim line from the gun to the
// player's chest and flashes its muzzle, so the player sees it coming; then it fires one slow
// projectile at where the chest is. Anything that stops it being armed puts the count back to 0:
// a gunman that is caught, flung or hit has to start its aim over.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/data/TemplateRef.h"

namespace ra {

class EnemyBrain;
class FeedbackPlayerBase;
class LevelBounds;
class LineRenderer;

class Shooter : public Component {
 public:
  /// The gunman's brain.
  Ref<EnemyBrain> brain;
  /// Where shots leave (the gun); the brain's chest when absent.
  Ref<Node> muzzle;
  /// What is aimed at: the player's node (its chest is chestHeight above it); found by the tag
  /// "Player" before the first frame when absent.
  Ref<Node> target;
  /// Seconds of armed standing from one shot to the next (and before the first).
  float fireInterval = 5;
  /// Seconds before a shot during which the aim shows.
  float aimSeconds = 1;
  /// World units per second of the projectile.
  float projectileSpeed = 3;
  /// Seconds a hit (new contact damage) keeps the gunman from aiming.
  float stunSeconds = 1.5f;
  /// Height of the aimed-at chest above the target's node.
  float chestHeight = 1.1f;
  /// The projectile's template (it carries a Projectile).
  TemplateRef projectile;
  /// The aim line, shown while aiming.
  Ref<LineRenderer> aimLine;
  /// Blinks while aiming.
  Ref<Node> muzzleFlash;
  /// Played when the aim begins.
  Ref<FeedbackPlayerBase> aimFB;
  /// Played at the shot.
  Ref<FeedbackPlayerBase> shotFB;
  /// Seconds of armed standing counted toward the next shot.
  float charge = 0;
  /// Shots fired in this level.
  int shotsFired = 0;

  /// Whether the gunman may count toward a shot now.
  bool armed() const;
  bool aiming() const { return charge >= fireInterval - aimSeconds; }

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  Vector3 muzzlePoint() const;
  Vector3 aimPoint() const;
  void showAim(bool shown);
  void fire();

  Ref<LevelBounds> bounds_;
  float lastDamage_ = 0;
  float stunned_ = 0;
  bool aimShown_ = false;
};

}  // namespace ra
