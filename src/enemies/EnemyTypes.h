// Registration of the enemy components and the face switcher with the data registry.
#pragma once

namespace ra {

/// Registers FaceExpressions, FaceExpressionClass, Tesk_FaceController, EnemyBrain,
/// EnemyRagdollCollisions, EnemiesHolder and LevelManager by the names scene files use.
/// Idempotent.
void registerEnemyTypes();

}  // namespace ra
