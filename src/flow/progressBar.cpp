/*
 * Turns the player's world z into an image fill amount, using marker depths read once at the
 * start, so markers moved later have no effect.
 */
#include "flow/progressBar.h"

#include "platform/core/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace ra {

namespace {
// The markers only place the level's ends; they are not drawn in play.
void hideMesh(Node* marker) {
  if (!marker) return;
  if (MeshRenderer* mesh = marker->getComponent<MeshRenderer>()) mesh->setEnabled(false);
}
}  // namespace

float progressBar::progress(float current, float min, float max) {
  if (max == min) return current >= max ? 1.0f : 0.0f;
  // With min 10, max 60 and current 35 this gives 25 / 50 = 0.5. A level running toward lower z
  // works too, as both differences turn negative.
  return clamp01((current - min) / (max - min));
}

void progressBar::onFirstFrame() {
  if (Node* s = StartPointTransform.get()) min = s->position().z;
  if (Node* e = EndPointTransform.get()) max = e->position().z;
  hideMesh(StartPointTransform.get());
  hideMesh(EndPointTransform.get());
}

void progressBar::onFrame() {
  if (Node* p = PlayerTransform.get()) current = p->position().z;
  if (Image* m = mask.get()) m->setFillAmount(progress(current, min, max));
  if (Image* f = fill.get()) f->color = color;
}

}  // namespace ra
