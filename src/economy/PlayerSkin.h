// Dresses the player's character in the worn skin: every mesh under its node drawn with a skin's
// shirt or trousers takes the worn skin's instead. Done at creation, so every level shows it, and
// again whenever the worn skin changes. A stored skin that is unknown or not owned shows the
// default one, with a warning.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ra {

class SkinCatalog;
struct SkinInfo;

class PlayerSkin : public Component {
 public:
  std::shared_ptr<SkinCatalog> Catalog;

  /// Puts the skin on the character's meshes.
  void Apply(const SkinInfo& skin);
  /// The SkinId shown now (-1 before the first).
  int shownSkin() const { return shown_; }

  void onCreate() override;
  void onDestroy() override;

 private:
  void applyStored();

  EventConnection changed_;
  int shown_ = -1;
};

}  // namespace ra
