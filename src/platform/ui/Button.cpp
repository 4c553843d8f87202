/*
 * Invokes the click event only while the button is interactable and active.
 */
#include "platform/ui/Button.h"

namespace ra {

void Button::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
}

}  // namespace ra
