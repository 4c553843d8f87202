// Registration of the effects folder's types (palette, texts, the game's own feedbacks) with the
// data registry.
#pragma once

namespace ra {

/// Registers the effects types by the names scene files use. Idempotent; after the platform's.
void registerEffectsTypes();

}  // namespace ra
