// The base of everything drawn from a node (meshes, lines, trails, particles): a material slot and
// the renderer's own material instance. The slot holds a shared material; asking for the own
// instance copies the shared one once and from then on this renderer alone draws with the copy,
// so tinting it changes no other object. Assigning a material replaces the slot and drops the copy.
// Renderers are plain data: they work headless, and the render system only reads them.
#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace ra {

class Renderer : public Component {
 public:
  /// Casts shadows onto other renderers.
  bool castShadows = true;
  /// Shows the shadows cast onto it.
  bool receiveShadows = true;

  /// The material in the slot (shared with whoever else holds it); may be null before assignment.
  const MaterialRef& sharedMaterial() const { return shared_; }
  /// Puts a material into the slot; the own instance, if any, is dropped.
  void setSharedMaterial(MaterialRef m);
  /// Same as setSharedMaterial: assigning a material replaces the slot.
  void setMaterial(MaterialRef m) { setSharedMaterial(std::move(m)); }
  /// The renderer's own instance, copied from the shared material on the first request (from a
  /// default white toon material when the slot is empty). The reference stays valid until a new
  /// material is assigned.
  Material& material();
  /// The own instance as a handle (created like material()).
  MaterialRef materialInstance();
  /// True once the own instance exists.
  bool hasOwnMaterial() const { return own_ != nullptr; }
  /// What this renderer draws with: its own instance, else the shared material (null if none).
  const Material* drawMaterial() const { return own_ ? own_.get() : shared_.get(); }

 private:
  MaterialRef shared_;
  MaterialRef own_;
};

}  // namespace ra
