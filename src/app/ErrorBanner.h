// A panel over the top of the window that shows a load error (a scene that failed to load after
// an edit, say) while the current scene keeps running; it survives scene loads.
#pragma once
#include <string>

namespace ra {

class Engine;
class Node;
class TextElement;

class ErrorBanner {
 public:
  explicit ErrorBanner(Engine& engine) : engine_(engine) {}
  /// Shows the text (the first lines of a long error), or hides the banner for an empty one.
  void show(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  Engine& engine_;
  Node* root_ = nullptr;
  TextElement* label_ = nullptr;
  std::string text_;
};

}  // namespace ra
