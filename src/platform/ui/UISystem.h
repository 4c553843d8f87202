// The UI subsystem: the screen size the canvases fit, the project's canvas scaling, the live
// graphics and raycasters, and the UI event system (raycasts and pointer routing to buttons and
// wired UI events). Input is passed in by its owner (processPointer) so this stays testable and
// free of any input source.
#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector.h"
#include "platform/ui/PointerEventData.h"

namespace ra {

class Canvas;
class Engine;
class Graphic;
class GraphicRaycaster;
class Node;

/// Project-wide canvas scaling: what canvases use when they leave their own fields unset.
struct UISettings {
  /// Design resolution in canvas units (portrait phone).
  Vector2 referenceResolution{1080, 1920};
  /// 0 fits the width, 1 the height; 0.5 balances both.
  float matchWidthOrHeight = 0.5f;
};

class UISystem final : public Subsystem {
 public:
  explicit UISystem(Engine& engine);
  int order() const override { return serviceOrder(ServiceSlot::Ui); }

  // ---- Screen and scaling ----
  /// Sets the screen size in pixels and re-lays-out every screen canvas when it changed.
  void setScreenSize(int width, int height);
  Vector2 screenSize() const { return screen_; }
  const UISettings& settings() const { return settings_; }
  /// Replaces the project settings and re-lays-out the screen canvases.
  void setSettings(const UISettings& settings);
  /// Fits every root screen canvas to the current screen again.
  void relayout();

  // ---- Event system ----
  /// Every raycast-target graphic under the point, front-most first: higher canvas sort order,
  /// then later in drawing order (children after their parent, later siblings after earlier).
  void raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  /// True when some graphic of a raycaster lies under the screen point.
  bool isPointerOverUi(Vector2 screen) const;
  /// The button or pointer handler a press at the screen point would go to (null when none): a
  /// press meant for a control, which the game world should leave alone.
  Node* controlAt(Vector2 screen) const;
  /// Event data for a screen position with the current selection filled in.
  PointerEventData pointerEvent(Vector2 screen) const;
  /// Routes this frame's primary pointer: a press goes to the handler (button or wired pointer
  /// events) at or above the front-most hit; a release goes up to it and clicks it when the
  /// release lies over the same handler. Positions are screen pixels, origin bottom-left.
  void processPointer(bool wentDown, bool wentUp, Vector2 position);
  /// The node selected by the last press on a button or pointer handler (null when none).
  Node* selectedObject() const { return selected_.get(); }
  void setSelectedObject(Node* node) { selected_ = node; }

  // ---- Registration (by the components themselves) ----
  void addCanvas(Canvas& c);
  void removeCanvas(Canvas& c);
  void addGraphic(Graphic& g);
  void removeGraphic(Graphic& g);
  void addRaycaster(GraphicRaycaster& r);
  void removeRaycaster(GraphicRaycaster& r);
  const std::vector<Graphic*>& graphics() const { return graphics_; }
  const std::vector<GraphicRaycaster*>& raycasters() const { return raycasters_; }
  /// The raycaster whose canvas draws this graphic (nearest canvas with one), or null.
  GraphicRaycaster* raycasterFor(const Graphic& g) const;

  void sceneUnloading() override;

 private:
  void fit(Canvas& c) const;
  Node* pressHandler(Node* hit) const;
  Node* clickHandler(Node* hit) const;

  Engine& engine_;
  Vector2 screen_{1080, 1920};
  UISettings settings_;
  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> graphics_;
  std::vector<GraphicRaycaster*> raycasters_;
  Ref<Node> selected_;
  Ref<Node> pressed_;
  PointerEventData pressData_;
};

}  // namespace ra
