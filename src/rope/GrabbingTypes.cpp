/*
 * Describes the two grabbing components to the shared registry, so that their references, events,
 * drag state and actions can be reached by name.
 */
#include "rope/GrabbingTypes.h"

#include "platform/data/FieldRefCodecs.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "rope/Draggable.h"
#include "rope/PlayerDragger.h"

namespace ra {

void registerGrabbingTypes() {
  // Set on the first call, which makes later calls return before touching the registry.
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  // m_isBeingDragged is bound as a bare member, so writing it by name bypasses setIsBeingDragged;
  // outline, body and events follow only once isDragging runs.
  r.component<Draggable>("Draggable")
      .field("rb", &Draggable::rb)
      .field("col", &Draggable::col)
      .field("outline", &Draggable::outline)
      .field("OnBeingDragged", &Draggable::OnBeingDragged)
      .field("OnStoppedBeingDragged", &Draggable::OnStoppedBeingDragged)
      .field("m_isBeingDragged", &Draggable::m_isBeingDragged)
      .method("isDragging", &Draggable::isDragging);
  r.component<PlayerDragger>("PlayerDragger")
      .field("CurrentDetectedObject", &PlayerDragger::CurrentDetectedObject)
      .field("screenPoint", &PlayerDragger::screenPoint)
      .field("CurrentOffset", &PlayerDragger::CurrentOffset)
      .field("solidLayers", &PlayerDragger::solidLayers)
      .method("ResetSelectedObject", &PlayerDragger::ResetSelectedObject)
      .method("DragObject", &PlayerDragger::DragObject);
}

}  // namespace ra
