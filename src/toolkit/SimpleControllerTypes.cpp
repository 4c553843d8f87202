#include "toolkit/SimpleControllerTypes.h"

#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "toolkit/TeskMovementDragger.h"
#include "toolkit/Tesk_OtherCollisions.h"
#include "toolkit/Tesk_WASD_Controller.h"

namespace ra {

void registerSimpleControllerTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  r.component<Tesk_WASD_Controller>("Tesk_WASD_Controller")
      .field("speed", &Tesk_WASD_Controller::speed)
      .describe("World units per second at full axis deflection.")
      .range(-1000, 1000)
      .method("Move", &Tesk_WASD_Controller::Move);
  r.component<TeskMovementDragger>("TeskMovementDragger")
      .field("ZAxis", &TeskMovementDragger::ZAxis)
      .describe("Drag on the ground plane: height forced to 0, only x and z follow the pointer.")
      .field("screenPoint", &TeskMovementDragger::screenPoint)
      .describe("The node's screen position when the drag began (z: depth from the main camera).")
      .range(-1e6, 1e6)
      .field("offset", &TeskMovementDragger::offset)
      .describe("Node position minus the pointer's world point when the drag began.")
      .range(-1e6, 1e6);
  using T = Tesk_OtherCollisions;
  r.component<T>("Tesk_OtherCollisions")
      .field("m_OnCollisionEnterEvent", &T::m_OnCollisionEnterEvent)
      .describe("Called with the contact when a 3D contact begins.")
      .field("m_OnCollisionExitEvent", &T::m_OnCollisionExitEvent)
      .describe("Called with the contact when a 3D contact ends.")
      .field("m_OnTriggerEnterEvent", &T::m_OnTriggerEnterEvent)
      .describe("Called with the other collider when a 3D trigger overlap begins.")
      .field("m_OnTriggerExitEvent", &T::m_OnTriggerExitEvent)
      .describe("Called with the other collider when a 3D trigger overlap ends.")
      .field("m_OnCollisionEnterEvent2D", &T::m_OnCollisionEnterEvent2D)
      .describe("Called with the contact when a 2D contact begins.")
      .field("m_OnCollisionExitEvent2D", &T::m_OnCollisionExitEvent2D)
      .describe("Called with the contact when a 2D contact ends.")
      .field("m_OnTriggerEnterEvent2D", &T::m_OnTriggerEnterEvent2D)
      .describe("Called with the other collider when a 2D trigger overlap begins.")
      .field("m_OnTriggerExitEvent2D", &T::m_OnTriggerExitEvent2D)
      .describe("Called with the other collider when a 2D trigger overlap ends.")
      .field("HasCollider", &T::HasCollider)
      .describe("The node has a 3D collider (found when created).")
      .field("Has2DCollider", &T::Has2DCollider)
      .describe("The node has a 2D collider (found when created).")
      .field("col", &T::col)
      .describe("The node's 3D collider (found when created).")
      .field("col2D", &T::col2D)
      .describe("The node's 2D collider (found when created).")
      .method("CheckCollider", &T::CheckCollider);
}

}  // namespace ra
