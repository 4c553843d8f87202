/*
 * Binds the debug components and their editable members to string names in the data registry, in
 * one function that does its work on the first call only. The strings must match the names used in
 * scene files, so a C++ rename can leave them alone, but changing a string breaks scenes that use
 * it.
 */
#include "debug/DebugTypes.h"

#include "debug/DebugOverlay.h"
#include "debug/Tesk_DebugManager.h"
#include "debug/Tesk_Gizmos.h"
#include "debug/Tesk_Logs.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/TextElement.h"

namespace ra {

void registerDebugTypes() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a second call cannot add the same names again.
  done = true;
  Registry& r = Registry::instance();
  r.component<Tesk_DebugManager>("Tesk_DebugManager")
      .field("SceneNum", &Tesk_DebugManager::SceneNum)
      .method("ReloadScene", &Tesk_DebugManager::ReloadScene)
      .method("nextScene", &Tesk_DebugManager::nextScene)
      .method("previousScene", &Tesk_DebugManager::previousScene);
  // Registered by name alone, with no fields or methods exposed to data.
  r.component<Tesk_DebugManagerExtension>("Tesk_DebugManagerExtension");
  r.component<DebugOverlay>("DebugOverlay").field("Panel", &DebugOverlay::Panel);
  r.component<Tesk_Logs>("Tesk_Logs").field("LogText", &Tesk_Logs::LogText);
  // Only Radius and TextFontSize carry limits: a radius may be 0 but not negative, and text needs
  // a size of at least 1.
  r.component<Tesk_Gizmos>("Tesk_Gizmos")
      .field("ScaleWithTransform", &Tesk_Gizmos::ScaleWithTransform)
      .field("OnlyOnSelected", &Tesk_Gizmos::OnlyOnSelected)
      .field("DrawRect", &Tesk_Gizmos::DrawRect)
      .field("RectBounds", &Tesk_Gizmos::RectBounds)
      .field("DrawWireRect", &Tesk_Gizmos::DrawWireRect)
      .field("RectWireBounds", &Tesk_Gizmos::RectWireBounds)
      .field("DrawSphere", &Tesk_Gizmos::DrawSphere)
      .field("Radius", &Tesk_Gizmos::Radius).range(0, 1e5)
      .field("GizmosColor", &Tesk_Gizmos::GizmosColor)
      .field("m_Offset", &Tesk_Gizmos::m_Offset)
      .field("WriteText", &Tesk_Gizmos::WriteText)
      .field("TextToWrite", &Tesk_Gizmos::TextToWrite)
      .field("TextColor", &Tesk_Gizmos::TextColor)
      .field("TextFontSize", &Tesk_Gizmos::TextFontSize).range(1, 1000)
      .field("TextOffset", &Tesk_Gizmos::TextOffset);
}

}  // namespace ra
