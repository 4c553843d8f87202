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
  done = true;
  Registry& r = Registry::instance();
  r.component<Tesk_DebugManager>("Tesk_DebugManager")
      .field("SceneNum", &Tesk_DebugManager::SceneNum)
      .describe("Shows \"indx: \" and the active build index.")
      .method("ReloadScene", &Tesk_DebugManager::ReloadScene)
      .method("nextScene", &Tesk_DebugManager::nextScene)
      .method("previousScene", &Tesk_DebugManager::previousScene);
  r.component<Tesk_DebugManagerExtension>("Tesk_DebugManagerExtension");
  r.component<DebugOverlay>("DebugOverlay")
      .field("Panel", &DebugOverlay::Panel)
      .describe("The node shown and hidden (the overlay's canvas).");
  r.component<Tesk_Logs>("Tesk_Logs").field("LogText", &Tesk_Logs::LogText).describe("Shows the log.");
  r.component<Tesk_Gizmos>("Tesk_Gizmos")
      .field("ScaleWithTransform", &Tesk_Gizmos::ScaleWithTransform)
      .describe("Editor drawing data: scale the markers with the node.")
      .field("OnlyOnSelected", &Tesk_Gizmos::OnlyOnSelected)
      .describe("Editor drawing data: draw only while the node is selected.")
      .field("DrawRect", &Tesk_Gizmos::DrawRect)
      .describe("Editor drawing data: draw a filled box.")
      .field("RectBounds", &Tesk_Gizmos::RectBounds)
      .describe("Editor drawing data: the filled box's size (world units).")
      .field("DrawWireRect", &Tesk_Gizmos::DrawWireRect)
      .describe("Editor drawing data: draw a wire box.")
      .field("RectWireBounds", &Tesk_Gizmos::RectWireBounds)
      .describe("Editor drawing data: the wire box's size (world units).")
      .field("DrawSphere", &Tesk_Gizmos::DrawSphere)
      .describe("Editor drawing data: draw a sphere.")
      .field("Radius", &Tesk_Gizmos::Radius)
      .describe("Editor drawing data: the sphere's radius (world units).")
      .range(0, 1e5)
      .field("GizmosColor", &Tesk_Gizmos::GizmosColor)
      .describe("Editor drawing data: the markers' colour.")
      .field("m_Offset", &Tesk_Gizmos::m_Offset)
      .describe("Editor drawing data: offset of the markers from the node (world units).")
      .field("WriteText", &Tesk_Gizmos::WriteText)
      .describe("Editor drawing data: draw a label.")
      .field("TextToWrite", &Tesk_Gizmos::TextToWrite)
      .describe("Editor drawing data: the label's text.")
      .field("TextColor", &Tesk_Gizmos::TextColor)
      .describe("Editor drawing data: the label's colour.")
      .field("TextFontSize", &Tesk_Gizmos::TextFontSize)
      .describe("Editor drawing data: the label's size.")
      .range(1, 1000)
      .field("TextOffset", &Tesk_Gizmos::TextOffset)
      .describe("Editor drawing data: offset of the label from the node (world units).");
}

}  // namespace ra
