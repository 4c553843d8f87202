// Registration of the game-flow components with the data registry.
#pragma once

namespace ra {

/// Registers GameManager, LevelUI, BrevantSDKInits, LoadingSceneTransition, progressBar,
/// SlowmoToggler and ReferenceManager by the names scene files use. Idempotent.
void registerFlowTypes();

}  // namespace ra
