// A tiny scene with the arm and a crate, played for a few frames with a fuzzed pointer and touch
// script: every byte string becomes a valid script (4 bytes an event: kind and finger, the time
// since the last event, x, y, which may lie off the screen), so the run goes through the script
// reader, the input layer, the arm, the rope solver and the physics. The run must end with every
// node where numbers can say, never a crash, a hang or a sanitizer report.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 40;  // at the default 60 fps
constexpr float kWidth = 108, kHeight = 192;

// Keeps the pointer's and the fingers' state, so each event is one the script reader accepts.
class ScriptWriter {
 public:
  void add(const uint8_t* e) {
    t_ += e[1] / 255.0 * 0.1;
    const float x = -10 + e[2] / 255.0f * (kWidth + 20), y = -10 + e[3] / 255.0f * (kHeight + 20);
    const int kind = e[0] % 8, finger = (e[0] / 8) % 2;
    std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
    if (kind < 3) {
      const char* action = kind == 1 ? "move" : pointerDown_ ? "up" : "down";
      if (kind != 1) pointerDown_ = !pointerDown_;
      event("\"pointer\": \"" + std::string(action) + "\"" + at);
      return;
    }
    static const char* const kPhases[] = {"moved", "moved", "stationary", "ended", "canceled"};
    const char* phase = fingerDown_[finger] ? kPhases[kind - 3] : "began";
    fingerDown_[finger] = std::string(phase) != "ended" && std::string(phase) != "canceled";
    event("\"touch\": " + std::to_string(finger) + ", \"phase\": \"" + phase + "\"" + at);
  }
  std::string text() const { return text_ + "]"; }
  double time() const { return t_; }

 private:
  void event(const std::string& fields) {
    text_ +=
        (text_.size() > 1 ? ",\n" : "") + std::string("{\"t\": ") + std::to_string(t_) + ", " + fields + "}";
  }
  std::string text_ = "[";
  double t_ = 0;
  bool pointerDown_ = false;
  bool fingerDown_[2] = {};
};

bool finiteEverywhere(const ra::Node& node) {
  const ra::Vector3 p = node.position();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  for (int i = 0; i < node.childCount(); ++i)
    if (!finiteEverywhere(*node.child(i))) return false;
  return true;
}

struct Folder {
  fs::path root;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "ra-fuzz-pointer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    ra::Log::setStdout(false);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  ScriptWriter script;
  // Events after the run's end would only be read.
  for (size_t at = 0; at + 4 <= size && script.time() <= kFrames / 60.0; at += 4) script.add(data + at);
  const fs::path input = folder.root / "input.json", save = folder.root / "save";
  std::ofstream(input, std::ios::binary | std::ios::trunc) << script.text();
  std::error_code ec;
  fs::remove_all(save, ec);
  auto options = ra::parseRunOptions({"--scene", RA_FUZZ_SCENE, "--input", input.string(), "--frames",
                                      std::to_string(kFrames), "--screen", "108x192", "--quiet", "--save",
                                      save.string()});
  if (!options) __builtin_trap();
  ra::GameSession session(options.value());
  if (!session.start()) __builtin_trap();  // the scene and every script written here are valid
  while (!session.finished()) session.frame();
  for (ra::Node* root : session.engine().sceneRoots())
    if (!finiteEverywhere(*root)) __builtin_trap();
  return 0;
}
