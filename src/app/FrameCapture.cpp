/*
 * Turns a running session into files: pictures through one draw-and-save helper, and sound
 * captured over the whole run. The start step must come first, since it opens the offscreen
 * target, begins the audio and tests the output paths. The per-frame step then checks three
 * independent triggers, and the finish step writes what can only be written at the end. Any
 * failure is returned at once, so later outputs of that step are skipped.
 */
#include "app/FrameCapture.h"

#include <filesystem>

#include "app/GameSession.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace ra {

// Long enough after a load for the first throw to be under way.
constexpr double kLevelShotDelay = 2.5;

Result<void> FrameCapture::start(GameSession& session) {
  Engine& engine = session.engine();
  RenderSystem& render = engine.subsystem<RenderSystem>();
  if (auto r = render.openOffscreen(options_.screenWidth, options_.screenHeight); !r)
    return makeError("offscreen rendering: " + r.error().message);
  render.setDrawEveryFrame(false);
  // Offscreen runs mix their sound whether or not it is kept, so both sound the same.
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  if (options_.audioOutFile.empty()) {
    audio.startMixing();
  } else {
    // Refused before the run rather than after it: a long recording is not played for nothing.
    if (auto r = checkOutputFile(options_.audioOutFile); !r)
      return makeError("--audio-out " + r.error().message);
    audio.startCapture();
  }
  if (!options_.screenshot.empty())
    if (auto r = checkOutputFile(options_.screenshot); !r)
      return makeError("--screenshot " + r.error().message);
  for (const std::string& dir : {options_.recordDir, options_.shotsDir}) {
    std::error_code ec;
    // The comma runs the call and then tests ec, because create_directories also returns false for
    // a folder that already exists.
    if (!dir.empty() && (std::filesystem::create_directories(dir, ec), ec))
      return makeError(dir + ": cannot create the folder: " + ec.message());
  }
  return {};
}

Result<void> FrameCapture::shoot(GameSession& session, const std::string& path) {
  RenderSystem& render = session.engine().subsystem<RenderSystem>();
  render.drawFrame();
  if (auto r = render.saveScreenshot(path); !r) return r;
  Log::log("screenshot " + path);
  return {};
}

Result<void> FrameCapture::afterFrame(GameSession& session) {
  Engine& engine = session.engine();
  double now = engine.time().unscaledTime;
  // Takes the first frame at or past the requested time. If the run ends earlier, shotTaken_ stays
  // false and finish() takes the picture instead.
  if (!options_.screenshot.empty() && options_.screenshotAt && !shotTaken_ && now >= *options_.screenshotAt) {
    shotTaken_ = true;
    if (auto r = shoot(session, options_.screenshot); !r) return r;
  }
  // With recordEvery 3, the frame counts 3, 6 and 9 give frame-000003.png, frame-000006.png and
  // frame-000009.png.
  if (!options_.recordDir.empty() && session.framesRun() % options_.recordEvery == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", session.framesRun());
    if (auto r = shoot(session, (std::filesystem::path(options_.recordDir) / name).string()); !r) return r;
  }
  if (!options_.shotsDir.empty()) {
    int index = engine.subsystem<SceneManager>().activeSceneIndex();
    // Only a changed index restarts the wait, so reloading the same level takes no second picture.
    // A level first seen at 10.0 s is shot on the first frame at or after 12.5 s, and one left
    // sooner gets none.
    if (index != levelIndex_) {
      levelIndex_ = index;
      levelLoadedAt_ = now;
      levelShot_ = index < 1;  // the start-up scene has nothing to show
    }
    if (!levelShot_ && now - levelLoadedAt_ >= kLevelShotDelay) {
      levelShot_ = true;
      std::string path =
          (std::filesystem::path(options_.shotsDir) / ("level-" + std::to_string(index) + ".png")).string();
      if (auto r = shoot(session, path); !r) return r;
    }
  }
  return {};
}

Result<void> FrameCapture::finish(GameSession& session) {
  if (!options_.screenshot.empty() && !shotTaken_)
    if (auto r = shoot(session, options_.screenshot); !r) return r;
  if (!options_.audioOutFile.empty())
    if (auto r = session.engine().subsystem<AudioSystem>().writeCapture(options_.audioOutFile); !r)
      return makeError("--audio-out " + r.error().message);
  return {};
}

}  // namespace ra
