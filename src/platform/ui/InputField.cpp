/*
 * Stores new text before announcing it, so handlers already read it from the field.
 */
#include "platform/ui/InputField.h"

namespace ra {

void InputField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.invoke(text_);
}

void InputField::submit() { onEndEdit.invoke(text_); }

}  // namespace ra
