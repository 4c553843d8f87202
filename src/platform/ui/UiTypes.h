// Registration of the UI components, the font asset and the pointer event data with the type
// registry, by the names scene files use.
#pragma once

namespace ra {

/// Registers UIRect, Canvas, GraphicRaycaster, Image, TextElement, Button, InputField,
/// UIPointerEvents, FontAsset and PointerEventData. Call once at start-up.
void registerUiTypes();

}  // namespace ra
