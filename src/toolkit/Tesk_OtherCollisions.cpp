/*
 * Each notification is gated by the flag of its family, HasCollider for 3D and Has2DCollider for
 * 2D, then handed on to the matching event. Trigger events carry the other collider as a Ref,
 * contact events the contact data as received.
 */
#include "toolkit/Tesk_OtherCollisions.h"

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"

namespace ra {

// The two lookups are independent, so a node with both kinds relays both families. A failed lookup
// leaves its flag and reference as they were; nothing here lowers a flag.
void Tesk_OtherCollisions::CheckCollider() {
  if (Collider2D* c = node().getComponent<Collider2D>()) {
    col2D = c;
    Has2DCollider = true;
  }
  if (Collider* c = node().getComponent<Collider>()) {
    col = c;
    HasCollider = true;
  }
}

void Tesk_OtherCollisions::onContactBegin(const ContactInfo& c) {
  if (HasCollider) m_OnCollisionEnterEvent.invoke(c);
}
void Tesk_OtherCollisions::onContactEnd(const ContactInfo& c) {
  if (HasCollider) m_OnCollisionExitEvent.invoke(c);
}
void Tesk_OtherCollisions::onTriggerEnter(Collider& other) {
  if (HasCollider) m_OnTriggerEnterEvent.invoke(Ref<Collider>(other));
}
void Tesk_OtherCollisions::onTriggerExit(Collider& other) {
  if (HasCollider) m_OnTriggerExitEvent.invoke(Ref<Collider>(other));
}
void Tesk_OtherCollisions::onContactBegin2D(const Contact2D& c) {
  if (Has2DCollider) m_OnCollisionEnterEvent2D.invoke(c);
}
void Tesk_OtherCollisions::onContactEnd2D(const Contact2D& c) {
  if (Has2DCollider) m_OnCollisionExitEvent2D.invoke(c);
}
void Tesk_OtherCollisions::onTriggerEnter2D(Collider2D& other) {
  if (Has2DCollider) m_OnTriggerEnterEvent2D.invoke(Ref<Collider2D>(other));
}
void Tesk_OtherCollisions::onTriggerExit2D(Collider2D& other) {
  if (Has2DCollider) m_OnTriggerExitEvent2D.invoke(Ref<Collider2D>(other));
}

}  // namespace ra
