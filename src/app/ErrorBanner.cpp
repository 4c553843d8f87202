/*
 * Builds a small UI tree the first time there is an error to show, then reuses it by changing the
 * label and switching the root on or off. The root is kept across scene loads, which keeps the
 * stored node and label pointers usable in later scenes.
 */
#include "app/ErrorBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra {
namespace {

constexpr size_t kMaxLines = 8;

// The first lines of an error; the rest are in the log.
std::string firstLines(const std::string& text) {
  // Ends at the eighth line break: a text with fewer is returned whole, and one of nine lines
  // keeps eight and gains "...".
  size_t end = 0;
  for (size_t line = 0; line < kMaxLines && end != std::string::npos; ++line) {
    end = text.find('\n', end == 0 ? 0 : end + 1);
  }
  return end == std::string::npos ? text : text.substr(0, end) + "\n...";
}

Node& stretched(Node& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 inset) {
  Node& n = parent.createChild(name);
  auto& r = n.addComponent<UIRect>();
  r.setAnchorMin(anchorMin);
  r.setAnchorMax(anchorMax);
  // With stretched anchors the size is relative to the parent, so an inset of 30 makes the node 60
  // smaller, 30 for each side.
  r.setSizeDelta(inset * -2.0f);
  return n;
}

}  // namespace

void ErrorBanner::show(const std::string& text) {
  text_ = text;
  if (text.empty()) {
    if (root_) root_->setActive(false);
    return;
  }
  if (!root_) {
    root_ = &engine_.createNode("LoadErrorBanner");
    root_->keepAcrossLoads();
    root_->addComponent<Canvas>().sortOrder = 1000;
    Node& panel = stretched(*root_, "Panel", {0, 0.68f}, {1, 1}, {0, 0});
    auto& back = panel.addComponent<Image>();
    back.color = {0.45f, 0.05f, 0.05f, 0.92f};
    // Lets presses pass through to the game, which keeps running under the banner.
    back.raycastTarget = false;
    Node& label = stretched(panel, "Text", {0, 0}, {1, 1}, {30, 30});
    label_ = &label.addComponent<TextElement>();
    label_->fontSize = 34;
    label_->alignment = TextAlignment::TopLeft;
    label_->raycastTarget = false;
  }
  label_->text = firstLines(text) + "\n\nF5 loads the scene again once the file is mended.";
  root_->setActive(true);
}

}  // namespace ra
