#include "economy/PlayerSkin.h"

#include "economy/SkinCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/StoreSystem.h"

namespace ra {

namespace {
/// Materials are matched by name: each file's material is one asset, however many slots hold it.
bool sameMaterial(const MaterialRef& a, const MaterialRef& b) { return a && b && a->name == b->name; }

/// The piece of skin a material is (shirt or trousers) in any skin of the catalog, or null.
const MaterialRef* skinPiece(const SkinCatalog& catalog, const MaterialRef& m, const SkinInfo& worn) {
  for (const SkinInfo& s : catalog.Skins) {
    if (sameMaterial(m, s.Shirt)) return &worn.Shirt;
    if (sameMaterial(m, s.Pants)) return &worn.Pants;
  }
  return nullptr;
}
}  // namespace

void PlayerSkin::onCreate() {
  changed_ = EventConnection(SkinCatalog::onSkinChanged, [this] { applyStored(); });
  applyStored();
}

void PlayerSkin::onDestroy() { changed_.disconnect(); }

void PlayerSkin::applyStored() {
  if (!Catalog || Catalog->Skins.empty()) return;
  WornSkin worn = wornSkin(engine().subsystem<StoreSystem>(), *Catalog);
  if (!worn.warning.empty()) Log::warning("PlayerSkin on \"" + node().name + "\": " + worn.warning);
  Apply(*worn.skin);
}

void PlayerSkin::Apply(const SkinInfo& skin) {
  for (MeshRenderer* r : node().getComponentsInChildren<MeshRenderer>(true)) {
    const MaterialRef* piece = skinPiece(*Catalog, r->sharedMaterial(), skin);
    if (piece && *piece && !sameMaterial(r->sharedMaterial(), *piece)) r->setSharedMaterial(*piece);
  }
  shown_ = skin.SkinId;
}

}  // namespace ra
