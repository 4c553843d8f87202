/*
 * Manages a renderer's two material handles; material() goes through materialInstance(), so both
 * return the same lazily made copy.
 */
#include "platform/render/Renderer.h"

namespace ra {

void Renderer::setSharedMaterial(MaterialRef m) {
  shared_ = std::move(m);
  // Reset even when m is already in the slot, so reassigning the same material discards a tint.
  own_.reset();
}

Material& Renderer::material() { return *materialInstance(); }

MaterialRef Renderer::materialInstance() {
  if (!own_)
    own_ = shared_ ? shared_->instance() : Material::make(ShaderKind::ToonLit, Color::white(), "Default");
  return own_;
}

}  // namespace ra
