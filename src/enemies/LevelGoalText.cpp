/*
 * Sums the rosters once on the first frame, then derives the text's opacity from its age until its
 * node is switched off.
 */
#include "enemies/LevelGoalText.h"

#include <algorithm>

#include "enemies/EnemiesHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/TextElement.h"

namespace ra {

std::string LevelGoalText::goalFor(int enemies) {
  return "KNOCK OUT " + std::to_string(enemies) + (enemies == 1 ? " ENEMY" : " ENEMIES");
}

void LevelGoalText::onFirstFrame() {
  if (!Text) Text = getComponent<TextElement>();
  int enemies = 0;
  for (EnemiesHolder* roster : engine().findAll<EnemiesHolder>()) enemies += roster->maxCount;
  TextElement* text = Text.get();
  if (!text || enemies == 0) {
    if (text) text->node().setActive(false);
    return;
  }
  text->text = goalFor(enemies);
  // The starting alpha is kept because the fade multiplies it; a half-transparent text stays so
  // while held.
  alpha_ = text->alpha();
  shownAt_ = time().time;
  text->node().setActive(true);
}

void LevelGoalText::onFrame() {
  TextElement* text = Text.get();
  if (!text || !text->node().activeSelf()) return;
  const float age = float(time().time - shownAt_);
  if (age >= ShowSeconds + FadeSeconds) {
    text->node().setActive(false);
    return;
  }
  // Until ShowSeconds the quotient is at least 1, so the clamp holds full strength; with the
  // defaults, age 1.8 gives 0.2 / 0.4 = 0.5.
  const float fade = FadeSeconds > 0 ? std::clamp((ShowSeconds + FadeSeconds - age) / FadeSeconds, 0.0f, 1.0f) : 1;
  text->setAlpha(alpha_ * fade);
}

}  // namespace ra
