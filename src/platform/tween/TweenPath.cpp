/*
 * Copies the component's settings into path options and has the manager create and own the tween.
 */
#include "platform/tween/TweenPath.h"

#include "platform/core/Node.h"

namespace ra {

Tween* TweenPath::build(Tweens& tweens) {
  PathOptions o;
  o.pathType = pathType;
  o.local = isLocal;
  o.closed = closePath;
  o.orientToPath = orientToPath;
  return &tweens.path(node(), waypoints, duration, o);
}

}  // namespace ra
