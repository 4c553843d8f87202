/*
 * Shifts the node in x and z by axis value times speed times frame time, or switches itself off
 * with an error when either axis is undefined.
 */
#include "toolkit/Tesk_WASD_Controller.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace ra {

void Tesk_WASD_Controller::Move() {
  const Input& in = engine().subsystem<InputSystem>().input();
  if (!in.hasAxis("Horizontal") || !in.hasAxis("Vertical")) {
    Log::error("Tesk_WASD_Controller needs the \"Horizontal\" and \"Vertical\" axes");
    setEnabled(false);
    return;
  }
  // Scaling by deltaTime keeps the pace independent of frame rate: speed 0.5 over a 0.02 s frame
  // gives 0.01 units.
  float step = speed * time().deltaTime;
  Vector3 p = node().position();
  node().setPosition({p.x + in.axis("Horizontal") * step, p.y, p.z + in.axis("Vertical") * step});
}

}  // namespace ra
