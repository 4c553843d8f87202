#include "platform/ui/UiTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAsset.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIPointerEvents.h"
#include "platform/ui/UIRect.h"

namespace ra {

namespace {

template <class T>
void rectFields(TypeBuilder<T> b) {
  b.property("anchorMin", &UIRect::anchorMin, &UIRect::setAnchorMin)
      .property("anchorMax", &UIRect::anchorMax, &UIRect::setAnchorMax)
      .property("pivot", &UIRect::pivot, &UIRect::setPivot)
      .property("sizeDelta", &UIRect::sizeDelta, &UIRect::setSizeDelta)
      .property("anchoredPosition", &UIRect::anchoredPosition, &UIRect::setAnchoredPosition)
      .property("anchoredPosition3D", &UIRect::anchoredPosition3D, &UIRect::setAnchoredPosition3D);
}

template <class T>
TypeBuilder<T> graphicFields(TypeBuilder<T> b) {
  return b.field("color", inheritedMember<T>(&T::color))
      .field("raycastTarget", inheritedMember<T>(&T::raycastTarget));
}

void registerEnums() {
  Registry& r = Registry::instance();
  r.enumeration<Canvas::RenderMode>({{"ScreenOverlay", Canvas::RenderMode::ScreenOverlay},
                                     {"ScreenCamera", Canvas::RenderMode::ScreenCamera},
                                     {"World", Canvas::RenderMode::World}});
  r.enumeration<Canvas::ScreenMatchMode>({{"MatchWidthOrHeight", Canvas::ScreenMatchMode::MatchWidthOrHeight},
                                          {"Expand", Canvas::ScreenMatchMode::Expand}});
  r.enumeration<Image::ImageType>(
      {{"Simple", Image::ImageType::Simple}, {"Filled", Image::ImageType::Filled}});
  r.enumeration<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                    {"Vertical", Image::FillMethod::Vertical},
                                    {"Radial360", Image::FillMethod::Radial360}});
  r.enumeration<TextAlignment>({{"TopLeft", TextAlignment::TopLeft},
                                {"Top", TextAlignment::Top},
                                {"TopRight", TextAlignment::TopRight},
                                {"Left", TextAlignment::Left},
                                {"Center", TextAlignment::Center},
                                {"Right", TextAlignment::Right},
                                {"BottomLeft", TextAlignment::BottomLeft},
                                {"Bottom", TextAlignment::Bottom},
                                {"BottomRight", TextAlignment::BottomRight}});
}
}  // namespace

void registerUiTypes() {
  Registry& r = Registry::instance();
  registerEnums();
  r.asset<FontAsset>("FontAsset")
      .field("file", &FontAsset::file)
      .describe("Font file under assets (TrueType).")
      .field("advance", &FontAsset::advance)
      .describe("Average advance per character as a fraction of the font size.")
      .field("lineHeight", &FontAsset::lineHeight)
      .describe("Distance between baselines as a fraction of the font size.")
      .field("ascent", &FontAsset::ascent)
      .describe("Height of capitals above the baseline as a fraction of the font size.");
  r.structure<PointerEventData>("PointerEventData")
      .field("position", &PointerEventData::position)
      .describe("Current pointer position, screen pixels, origin bottom-left.")
      .field("pressPosition", &PointerEventData::pressPosition)
      .describe("Where the pointer went down.")
      .field("button", &PointerEventData::button)
      .describe("Pointer button: 0 is the primary pointer.");

  rectFields(r.component<UIRect>("UIRect"));
  auto canvas = r.component<Canvas>("Canvas");
  rectFields(canvas);
  canvas.field("renderMode", &Canvas::renderMode)
      .describe(
          "Screen modes cover the screen and are laid out in pixels (the camera mode is laid out like the "
          "overlay; drawing it through a camera is the renderer's business). World canvases keep their "
          "node's transform and their own size.")
      .field("referenceResolution", &Canvas::referenceResolution)
      .describe("Design resolution in canvas units; (0, 0) takes the project's setting.")
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .describe(
          "0 fits the width, 1 the height, between blends them logarithmically; negative takes the project's "
          "setting.")
      .range(-1, 1)  // below 0: the project's
      .field("screenMatchMode", &Canvas::screenMatchMode)
      .describe(
          "How the scale meets a screen of another shape than the reference: by the match factor, or "
          "expanded (the canvas never smaller than the reference either way, so a layout made for the "
          "reference keeps its room on a taller or a wider screen).")
      .field("sortOrder", &Canvas::sortOrder)
      .describe("Higher sort orders draw on top and are hit first.")
      .range(-32768, 32767);
  r.component<GraphicRaycaster>("GraphicRaycaster");

  graphicFields(r.component<Image>("Image"))
      .field("texture", &Image::texture)
      .describe("Texture file under assets (empty draws the flat colour).")
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .describe(
          "Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top. Radial: the start "
          "angle 0 bottom, 1 right, 2 top, 3 left.")
      .range(0, 3)
      .field("fillClockwise", &Image::fillClockwise)
      .describe("Radial fills turn clockwise when set.")
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .range(0, 1);
  graphicFields(r.component<TextElement>("TextElement"))
      .field("text", &TextElement::text)
      .field("font", &TextElement::font)
      .describe("Font asset; null uses the renderer's default font.")
      .field("fontSize", &TextElement::fontSize)
      .describe("Em size in canvas units (world units for a world text).")
      .range(0, 1000)
      .field("alignment", &TextElement::alignment)
      .field("outline", &TextElement::outline)
      .describe(
          "Drawn inside a ring of the opposite tone, for a canvas text over the scene itself rather than "
          "over a panel of its own. World texts always have it.");

  r.component<Button>("Button")
      .field("interactable", &Button::interactable)
      .describe("A non-interactable button ignores presses.")
      .field("onClick", &Button::onClick)
      .describe("Called on each click, wired in data or by code.")
      .method("Press", &Button::press);
  r.component<InputField>("InputField")
      .field("interactable", &InputField::interactable)
      .property("text", &InputField::text, &InputField::setText)
      .field("onValueChanged", &InputField::onValueChanged)
      .describe("Called with the new text after every change.")
      .field("onEndEdit", &InputField::onEndEdit)
      .describe("Called with the text when editing ends (submit).")
      .method("SetText", &InputField::setText)
      .method("Submit", &InputField::submit);
  r.component<UIPointerEvents>("UIPointerEvents")
      .field("onPointerDown", &UIPointerEvents::onPointerDown)
      .field("onPointerUp", &UIPointerEvents::onPointerUp)
      .field("onPointerClick", &UIPointerEvents::onPointerClick);
}

}  // namespace ra
