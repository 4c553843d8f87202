// Relays the contact and trigger notifications of its node, 3D and 2D, to editor-wired events, so
// a level can react to collisions (a pickup touched by a flung enemy) without code. Which families
// it relays is decided once, from the colliders on the node when it is created.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WiredEvent.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics2D.h"

namespace ra {

class Collider;
class Collider2D;

class Tesk_OtherCollisions : public Component {
 public:
  using MyCollisionEvent = WiredEvent<ContactInfo>;
  using MyTriggerEvent = WiredEvent<Ref<Collider>>;
  using MyCollisionEvent2D = WiredEvent<Contact2D>;
  using MyTriggerEvent2D = WiredEvent<Ref<Collider2D>>;

  MyCollisionEvent m_OnCollisionEnterEvent, m_OnCollisionExitEvent;
  MyTriggerEvent m_OnTriggerEnterEvent, m_OnTriggerExitEvent;
  MyCollisionEvent2D m_OnCollisionEnterEvent2D, m_OnCollisionExitEvent2D;
  MyTriggerEvent2D m_OnTriggerEnterEvent2D, m_OnTriggerExitEvent2D;
  /// The node has a 3D collider (found when created).
  bool HasCollider = false;
  /// The node has a 2D collider (found when created).
  bool Has2DCollider = false;
  Ref<Collider> col;
  Ref<Collider2D> col2D;

  /// Looks up the node's colliders; a collider added later is not noticed.
  void CheckCollider();

  void onCreate() override { CheckCollider(); }
  void onContactBegin(const ContactInfo& c) override;
  void onContactEnd(const ContactInfo& c) override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onContactBegin2D(const Contact2D& c) override;
  void onContactEnd2D(const Contact2D& c) override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace ra
