/*
 * Describes three small components to the data registry, so that data can set their fields and
 * call the listed methods by name. The single entry point does all the work behind a run-once
 * flag, and each component is one chain of calls on the shared Registry.
 */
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
      .range(-1000, 1000)
      .method("Move", &Tesk_WASD_Controller::Move);
  // screenPoint and offset are worked out anew when a drag begins, so ZAxis is the only setting
  // here. The private dragging flag is not registered.
  r.component<TeskMovementDragger>("TeskMovementDragger")
      .field("ZAxis", &TeskMovementDragger::ZAxis)
      .field("screenPoint", &TeskMovementDragger::screenPoint)
      .range(-1e6, 1e6)
      .field("offset", &TeskMovementDragger::offset)
      .range(-1e6, 1e6);
  using T = Tesk_OtherCollisions;
  // Events come in enter and exit pairs for collisions and triggers, each with a 2D twin.
  r.component<T>("Tesk_OtherCollisions")
      .field("m_OnCollisionEnterEvent", &T::m_OnCollisionEnterEvent)
      .field("m_OnCollisionExitEvent", &T::m_OnCollisionExitEvent)
      .field("m_OnTriggerEnterEvent", &T::m_OnTriggerEnterEvent)
      .field("m_OnTriggerExitEvent", &T::m_OnTriggerExitEvent)
      .field("m_OnCollisionEnterEvent2D", &T::m_OnCollisionEnterEvent2D)
      .field("m_OnCollisionExitEvent2D", &T::m_OnCollisionExitEvent2D)
      .field("m_OnTriggerEnterEvent2D", &T::m_OnTriggerEnterEvent2D)
      .field("m_OnTriggerExitEvent2D", &T::m_OnTriggerExitEvent2D)
      .field("HasCollider", &T::HasCollider)
      .field("Has2DCollider", &T::Has2DCollider)
      .field("col", &T::col)
      .field("col2D", &T::col2D)
      .method("CheckCollider", &T::CheckCollider);
}

}  // namespace ra
