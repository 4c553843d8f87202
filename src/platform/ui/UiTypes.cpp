/*
 * Binds the UI classes' members to string names in the shared type registry, so data can address
 * them without knowing the C++ types. registerUiTypes is the entry point: it names the enum values
 * first, then walks through the asset, the event data and the components, each as one chain of
 * calls on a builder. Two templates add the members that several components have in common. What
 * is registered lives in the Registry singleton; nothing is stored here.
 */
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

// Registers accessor pairs instead of member pointers, so a layout value written through the
// registry goes through UIRect's setter. T must be UIRect or a type its accessors apply to. It
// returns nothing: a caller with more to add keeps its own builder.
template <class T>
void rectFields(TypeBuilder<T> b) {
  b.property("anchorMin", &UIRect::anchorMin, &UIRect::setAnchorMin)
      .property("anchorMax", &UIRect::anchorMax, &UIRect::setAnchorMax)
      .property("pivot", &UIRect::pivot, &UIRect::setPivot)
      .property("sizeDelta", &UIRect::sizeDelta, &UIRect::setSizeDelta)
      .property("anchoredPosition", &UIRect::anchoredPosition, &UIRect::setAnchoredPosition)
      .property("anchoredPosition3D", &UIRect::anchoredPosition3D, &UIRect::setAnchoredPosition3D);
}

// Hands the builder back so that the caller can go on with the type's own fields. In C++,
// &T::color has the type of the class that declares color, not of T, hence the explicit T in
// inheritedMember<T>.
template <class T>
TypeBuilder<T> graphicFields(TypeBuilder<T> b) {
  return b.field("color", inheritedMember<T>(&T::color))
      .field("raycastTarget", inheritedMember<T>(&T::raycastTarget));
}

// The name tables are written by hand: a value added to one of these enums has no name in the
// registry until it gets a row here.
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
  // Enums go in ahead of the components, so their names are present by the time fields such as
  // renderMode and alignment are added.
  registerEnums();
  r.asset<FontAsset>("FontAsset")
      .field("file", &FontAsset::file)
      .field("advance", &FontAsset::advance)
      .field("lineHeight", &FontAsset::lineHeight)
      .field("ascent", &FontAsset::ascent);
  r.structure<PointerEventData>("PointerEventData")
      .field("position", &PointerEventData::position)
      .field("pressPosition", &PointerEventData::pressPosition)
      .field("button", &PointerEventData::button);

  rectFields(r.component<UIRect>("UIRect"));
  // Kept in a variable because rectFields ends the chain; the canvas's own fields are added to the
  // same builder afterwards.
  auto canvas = r.component<Canvas>("Canvas");
  rectFields(canvas);
  // A range belongs to the field just before it, so a new field goes after the range, not in
  // between. The lower bound of -1 leaves room for the "use the project's" setting.
  canvas.field("renderMode", &Canvas::renderMode)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).range(-1, 1)  // below 0: the project's
      .field("screenMatchMode", &Canvas::screenMatchMode)
      .field("sortOrder", &Canvas::sortOrder).range(-32768, 32767);
  r.component<GraphicRaycaster>("GraphicRaycaster");

  // fillAmount alone goes through a setter here; the other image fields are written straight to
  // the member.
  graphicFields(r.component<Image>("Image"))
      .field("texture", &Image::texture)
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin).range(0, 3)
      .field("fillClockwise", &Image::fillClockwise)
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount).range(0, 1);
  graphicFields(r.component<TextElement>("TextElement"))
      .field("text", &TextElement::text)
      .field("font", &TextElement::font)
      .field("fontSize", &TextElement::fontSize).range(0, 1000)
      .field("alignment", &TextElement::alignment)
      .field("outline", &TextElement::outline);

  r.component<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .method("Press", &Button::press);
  // The text property and the SetText method share one setter, so loading a value and calling by
  // name take the same path.
  r.component<InputField>("InputField")
      .field("interactable", &InputField::interactable)
      .property("text", &InputField::text, &InputField::setText)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .method("SetText", &InputField::setText)
      .method("Submit", &InputField::submit);
  r.component<UIPointerEvents>("UIPointerEvents")
      .field("onPointerDown", &UIPointerEvents::onPointerDown)
      .field("onPointerUp", &UIPointerEvents::onPointerUp)
      .field("onPointerClick", &UIPointerEvents::onPointerClick);
}

}  // namespace ra
