// Tween manager and UI raycast costs: 5,000 running tweens advanced in one frame, and one raycast
// of the UI event system over a canvas of 500 graphics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"


namespace ra {
namespace {

using Clock = std::chrono::steady_clock;

// The double-based duration keeps fractions of a millisecond, which matter here because the
// targets are below 1 ms. The start must come from the same steady clock.
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_Tweens5000(benchmark::State& state) {
  Engine engine;
  Tweens& tweens = engine.subsystem<Tweens>();
  Node& root = engine.createNode("Root");
  const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::Linear, Ease::OutBounce};
  // The kind repeats every 4 tweens and the ease every 5, so all 20 pairings occur, 250 times
  // each. Tween 7, for example, is a punchScale with OutBack.
  for (int i = 0; i < 5000; ++i) {
    Node& n = root.createChild("T");
    Tween* t = nullptr;
    switch (i % 4) {
      case 0:
        t = &tweens.moveLocal(n, {float(i % 50), 5, 0}, 1.5f);
        break;
      case 1:
        t = &tweens.scale(n, {2, 2, 2}, 0.7f);
        break;
      case 2:
        t = &tweens.rotateLocal(n, {0, 0, 170}, 1.1f);
        break;
      default:
        t = &tweens.punchScale(n, {0.2f, 0.2f, 0.2f}, 0.9f);
        break;
    }
    // The shortest tween lasts 0.7 s, just 42 updates of 1/60 s. Looping keeps all 5,000 running
    // however many iterations the library chooses.
    t->setEase(eases[i % 5]).setLoops(-1, LoopType::Yoyo);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    tweens.update(1 / 60.0f, 1 / 60.0f);
    ms.push_back(msSince(t0));
  }
  bench::report("tween.update.tweens5000", bench::repeatedBlocks(ms), "ms", 0.5, "lower");
}
BENCHMARK(BM_Tweens5000)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast500(benchmark::State& state) {
  Engine engine;
  UISystem& ui = engine.subsystem<UISystem>();
  ui.setScreenSize(1080, 1920);
  Node& canvasNode = engine.createNode("Canvas");
  canvasNode.addComponent<Canvas>();
  canvasNode.addComponent<GraphicRaycaster>();
  // A full-screen background, panels of buttons, and icons on the buttons: 500 graphics.
  Node& bg = canvasNode.createChild("Background");
  UIRect& bgRect = bg.addComponent<UIRect>();
  // Anchors at opposite corners with a zero size delta stretch the background over its whole
  // parent.
  bgRect.setAnchorMin({0, 0});
  bgRect.setAnchorMax({1, 1});
  bgRect.setSizeDelta({0, 0});
  bg.addComponent<Image>();
  // Starts at 1 because the background is itself a graphic.
  int count = 1;
  // A full row adds 15 graphics: 10 buttons and 5 icons. After 33 rows the count is 496, and the
  // next row stops at its third button, which gets no icon because the count has reached 500.
  for (int row = 0; count < 500; ++row)
    for (int col = 0; col < 10 && count < 500; ++col) {
      Node& b = bg.createChild("Button");
      UIRect& r = b.addComponent<UIRect>();
      r.setSizeDelta({90, 70});
      r.setAnchoredPosition({-450.0f + float(col * 100), 900.0f - float(row * 80)});
      b.addComponent<Image>();
      ++count;
      if (count < 500 && (col % 2) == 0) {
        Node& icon = b.createChild("Icon");
        icon.addComponent<UIRect>().setSizeDelta({40, 40});
        // Icons in rows 0, 3, 6 and so on are not raycast targets, so the raycast meets both
        // kinds.
        icon.addComponent<Image>().raycastTarget = (row % 3) != 0;
        ++count;
      }
    }
  std::vector<RaycastResult> hits;
  // Half the screen size plus the anchored position of column 0, row 5, moved 2 to the right: (92,
  // 1460). That button has an icon which is a raycast target, since 5 % 3 is 2.
  PointerEventData data = ui.pointerEvent({540 - 450 + 2, 960 + 900 - 80 * 5});
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Without this, results would pile up across passes. Clearing keeps the vector's capacity, so
    // later passes can reuse its storage.
    hits.clear();
    ui.raycastAll(data, hits);
    ms.push_back(msSince(t0));
    benchmark::DoNotOptimize(hits.data());
  }
  // Holds the hits of the last pass only.
  state.counters["hits"] = double(hits.size());
  bench::report("ui.raycast.graphics500", bench::repeatedBlocks(ms), "ms", 0.05, "lower");
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ra
