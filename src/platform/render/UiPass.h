// Canvases over the 3D scene: root canvases in ascending sort order, each drawing its images and
// texts in hierarchy order (parents under children, earlier siblings under later ones). Screen
// canvases draw in screen pixels; world canvases and texts outside any canvas draw in the world.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/GlState.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StreamPass.h"

namespace ra {

class Engine;
class Canvas;
class Node;
class TextElement;
struct FontAsset;

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// World texts (not on a canvas), drawn with the 3D scene's matrix into the pass.
  void appendWorldTexts(Engine& engine, StreamPass& pass, const RenderSettings& settings);
  /// Every canvas; screen canvases use screenProj, world ones worldProj.
  void drawCanvases(Engine& engine, StreamPass& pass, GlState& gl, const Matrix4& screenProj,
                    const Matrix4& worldProj, const RenderSettings& settings);
  /// The font for an element's asset (the default one when null); null when no font loads.
  Font* fontFor(const FontAsset* asset, const RenderSettings& settings);

 private:
  void appendNode(const Node& node, StreamPass& pass, const RenderSettings& settings);
  void appendText(const TextElement& t, StreamPass& pass, const RenderSettings& settings);
  Font* loadFont(const std::string& path);

  std::map<std::string, std::unique_ptr<Font>> fonts_;
  std::map<std::string, bool> failed_;
};

}  // namespace ra
