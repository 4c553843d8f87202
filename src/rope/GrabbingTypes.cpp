/*
 * Gives the members of Draggable and PlayerDragger their registry names, each field with a
 * description, and exposes the few methods that can be called by name. One function does it all in
 * two builder chains, and a static flag turns repeated calls into no-ops. Fields are bound by
 * member pointer, so writing one sets the value and runs none of the component's logic.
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
  // Set before the work starts and never cleared. It is a plain bool, so calls are expected from
  // one thread.
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  r.component<Draggable>("Draggable")
      .field("rb", &Draggable::rb)
      .describe("The object's body; kinematic while held. Taken from the own node when left unset.")
      .field("col", &Draggable::col)
      .describe(
          "The object's collider; the arm tests its world bounds against the arm's tip. Taken from the own "
          "node when left unset.")
      .field("outline", &Draggable::outline)
      .describe("Switched on while held; may be absent.")
      .field("OnBeingDragged", &Draggable::OnBeingDragged)
      .describe("Invoked when a hold starts.")
      .field("OnStoppedBeingDragged", &Draggable::OnStoppedBeingDragged)
      .describe("Invoked when a hold ends.")
      .field("m_isBeingDragged", &Draggable::m_isBeingDragged)
      .describe("The held flag behind isBeingDragged(); stored with the scene.")
      .method("isDragging", &Draggable::isDragging);
  // DetectObject fills the first three fields together and DragObject reads them as a set, so
  // changing one alone shifts where the object is carried. The reach is left out: it starts at 0,
  // meaning no limit, until setReach is called.
  r.component<PlayerDragger>("PlayerDragger")
      .field("CurrentDetectedObject", &PlayerDragger::CurrentDetectedObject)
      .describe("The object found by the last successful detection, moved by DragObject; may be none.")
      .field("screenPoint", &PlayerDragger::screenPoint)
      .describe(
          "The found object's screen point at detection: x, y in pixels, z = depth in front of the main "
          "camera in world units.")
      .field("CurrentOffset", &PlayerDragger::CurrentOffset)
      .describe(
          "World offset from the pointer's world point (at depth screenPoint.z) to the object, taken at "
          "detection.")
      .field("solidLayers", &PlayerDragger::solidLayers)
      .describe(
          "Layers of the solids (static or kinematic, non-trigger colliders: walls, platforms, the ground) a "
          "held object cannot be moved through; every layer unless the scene narrows it.")
      .method("ResetSelectedObject", &PlayerDragger::ResetSelectedObject)
      .method("DragObject", &PlayerDragger::DragObject);
}

}  // namespace ra
