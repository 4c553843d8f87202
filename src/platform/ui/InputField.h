// Text input fields: hold the text a player typed (or a test or script entered) and announce
// changes, for components that parse it.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/WiredEvent.h"

namespace ra {

class InputField : public Component {
 public:
  /// Called with the new text after every change.
  WiredEvent<std::string> onValueChanged;
  /// Called with the text when editing ends (submit).
  WiredEvent<std::string> onEndEdit;
  bool interactable = true;

  const std::string& text() const { return text_; }
  /// Replaces the text; announces a change only when it differs.
  void setText(std::string text);
  /// Ends editing: announces the final text.
  void submit();

 private:
  std::string text_;
};

}  // namespace ra
