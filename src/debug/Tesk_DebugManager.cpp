#include "debug/Tesk_DebugManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/TextElement.h"

namespace ra {

int Tesk_DebugManager::activeIndex() const { return engine().subsystem<SceneManager>().activeSceneIndex(); }

// The index goes to the scene manager as asked: it refuses one outside the build list itself.
void Tesk_DebugManager::load(int buildIndex) { engine().subsystem<SceneManager>().loadScene(buildIndex); }

void Tesk_DebugManager::ReloadScene() { load(activeIndex()); }
void Tesk_DebugManager::nextScene() { load(activeIndex() + 1); }
void Tesk_DebugManager::previousScene() { load(activeIndex() - 1); }

void Tesk_DebugManager::onFrame() {
  if (TextElement* text = SceneNum.get()) text->text = "indx: " + std::to_string(activeIndex());
}

}  // namespace ra
