#include "app/GameSession.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/AutoplayBot.h"
#include "app/Registration.h"
#include "app/StoreCommand.h"
#include "debug/DebugOverlay.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/data/WorldDump.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Social.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiPointerBridge.h"
#include "toolkit/Tesk_MouseDisplayer.h"

namespace ra {

GameSession::GameSession(RunOptions options)
    : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

GameSession::~GameSession() {
  // Components may log while the engine goes; the clock reads the engine, so detach it first.
  Log::setClock({});
  engine_.reset();
  // A failed write ended the run already (RunCommands); the lines written since have nowhere to go.
  (void)Log::closeFile();
}

Result<void> GameSession::start() {
  registerAllTypes();
  Log::setStdout(!options_.quiet);
  if (!options_.logFile.empty())
    if (auto r = Log::openFile(options_.logFile); !r) return makeError("--log " + r.error().message);
  // Refused before the run rather than after it: a long run is not played for nothing.
  if (!options_.dumpFile.empty())
    if (auto r = checkOutputFile(options_.dumpFile); !r) return makeError("--dump " + r.error().message);
  if (!options_.recordInputFile.empty())
    if (auto r = checkOutputFile(options_.recordInputFile); !r)
      return makeError("--record-input " + r.error().message);
  if (auto r = loadInputScript(); !r) return r;
  Engine* e = engine_.get();
  Log::setClock([e] { return e->time().time; });
  Random::initState(options_.seed);
  engine_->subsystem<AudioSystem>().setSeed(options_.seed);
  if (!options_.assetsDir.empty()) AssetDatabase::instance().setRoot(options_.assetsDir);

  if (auto r = applyProjectSettings(); !r) return r;
  if (auto r = openStore(); !r) return r;
  if (auto r = setUpInput(); !r) return r;
  engine_->subsystem<UiPointerBridge>();

  // An autoplay run without a length plays until the bot has cleared the last level.
  untilCleared_ = options_.autoplay && !options_.frames && !options_.seconds;
  double seconds = options_.seconds ? *options_.seconds : untilCleared_ ? 600.0 : 10.0;
  // The options refuse lengths beyond the frame counter; the autoplay default fits.
  frameLimit_ = options_.frames ? *options_.frames : static_cast<int>(framesFor(seconds, options_.fps));

  SceneManager& scenes = engine_->subsystem<SceneManager>();
  int first = options_.scene;
  if (!options_.sceneFile.empty()) {
    auto name = AssetDatabase::instance().adoptFile(options_.sceneFile);
    if (!name) return makeError("--scene " + options_.sceneFile + ": " + name.error().message);
    first = scenes.addScene(*name);
    if (first > 1) sceneFileIndex_ = first;
  }
  // Every scene carries the developer overlay and the pointer display; the run decides what they show.
  DebugOverlay::setShown(options_.debug);
  if (options_.showPointer || !options_.recordDir.empty() || !options_.shotsDir.empty())
    scenes.addLoadedListener([e = engine_.get()](int) {
      if (Tesk_MouseDisplayer* shown = Tesk_MouseDisplayer::md.get(*e)) shown->AllowShowing = true;
    });
  // A build index past the list is the command line's fault, known only once the list is read.
  if (options_.sceneFile.empty() && first >= scenes.sceneCount()) {
    std::string range = "expected a build index from 0 to " + std::to_string(scenes.sceneCount() - 1) +
                        " (the build list has " + std::to_string(scenes.sceneCount()) + " scenes)";
    if (sceneFromScript_)
      return makeError(options_.inputFile + ": \"scene\" " + std::to_string(first) + ": " + range);
    badArgument_ = true;
    return makeError("--scene " + std::to_string(first) + ": " + range + " or a scene file");
  }
  if (auto r = scenes.loadSceneNow(first); !r) return r;
  return {};
}

// Copies the project settings into the subsystems before a scene exists, so the first scene
// already runs under them.
Result<void> GameSession::applyProjectSettings() {
  LoadContext ctx("project.json");
  const ProjectSettings* ps = AssetDatabase::instance().project(&ctx);
  if (!ps) return makeError(ctx.errorText());
  Time& t = engine_->time();
  t.fixedDeltaTime = ps->fixedTimestep;
  t.maximumDeltaTime = ps->maximumDeltaTime;

  PhysicsSettings phys;
  phys.gravity = ps->gravity;
  phys.queriesHitTriggers = ps->queriesHitTriggers;
  // One collision mask for each of the 32 layers.
  for (int i = 0; i < 32; ++i) phys.collisionMatrix[size_t(i)] = ps->collisionMasks[size_t(i)];
  engine_->subsystem<PhysicsWorld>().setSettings(phys);

  UISettings ui;
  ui.referenceResolution = ps->referenceResolution;
  ui.matchWidthOrHeight = ps->matchWidthOrHeight;
  UISystem& uis = engine_->subsystem<UISystem>();
  uis.setSettings(ui);
  // UI, camera and input get the same size, so a pointer position means the same point in all
  // three.
  uis.setScreenSize(options_.screenWidth, options_.screenHeight);
  engine_->subsystem<CameraSystem>().setScreenSize(options_.screenWidth, options_.screenHeight);

  Input& input = engine_->subsystem<InputSystem>().input();
  // A project without axes leaves the ones Input already has.
  if (!ps->axes.empty()) input.setAxes(ps->axes);
  input.setScreenSize(options_.screenWidth, options_.screenHeight);

  Device& device = engine_->subsystem<Device>();
  device.setPlatform(options_.platform == "ios"       ? RuntimePlatform::IOS
                     : options_.platform == "android" ? RuntimePlatform::Android
                                                      : RuntimePlatform::LinuxDesktop);
  return {};
}

Result<void> GameSession::openStore() {
  // A recorded session replays on the store it started with, in memory: the player's save (the
  // level it resumed, coins, upgrades) is reproduced, and no save folder is touched.
  if (recordedStore_ && !options_.gave("--save")) {
    auto store = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : *recordedStore_) store->setInt(key, value);
    engine_->subsystem<StoreSystem>().setStore(std::move(store));
    engine_->subsystem<Analytics>().setEventsFile({});
    engine_->subsystem<Social>().setEventsFile({});
    return {};
  }
  std::filesystem::path folder;
  if (!options_.savePath.empty()) {
    folder = options_.savePath;
  } else {
    auto def = defaultSaveFolder();
    if (!def) return makeError(def.error().message);
    folder = def.value();
  }
  if (auto problem = saveFolderProblem(folder)) return makeError("--save " + folder.string() + ": " + *problem);
  std::string warning;
  auto store = openDeviceStore(folder, warning);
  if (store) {
    if (!warning.empty()) Log::error(warning);
    engine_->subsystem<StoreSystem>().setStore(std::move(store.value()));
  } else {
    // A read-only or full save folder must not stop the game: it plays on with progress kept in
    // the start-up memory store, and the events in memory too, so this is the one warning.
    Log::warning("store: progress is kept in memory only for this run and will not be saved: " +
                 store.error().message);
    engine_->subsystem<Analytics>().setEventsFile({});
    engine_->subsystem<Social>().setEventsFile({});
    return {};
  }
  engine_->subsystem<Analytics>().setEventsFile(folder / "analytics-events.jsonl");
  engine_->subsystem<Social>().setEventsFile(folder / "social-events.jsonl");
  return {};
}

// A recorded session's settings stand where the command line says nothing.
Result<void> GameSession::loadInputScript() {
  if (options_.inputFile.empty()) return {};
  auto script = InputScript::load(options_.inputFile);
  if (!script) return makeError(script.error().message);
  const InputScript::Session& recorded = script->session();
  if (!options_.gave("--scene")) {
    if (recorded.scene) options_.scene = *recorded.scene;
    sceneFromScript_ = recorded.scene.has_value();
    if (!recorded.sceneFile.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(recorded.sceneFile, ec))
        return makeError(options_.inputFile + ": \"scene\": no scene file \"" + recorded.sceneFile + "\"");
      options_.sceneFile = recorded.sceneFile;
    }
  }
  if (!options_.gave("--seed") && recorded.seed) options_.seed = *recorded.seed;
  if (!options_.gave("--screen") && recorded.screenWidth) {
    options_.screenWidth = *recorded.screenWidth;
    options_.screenHeight = *recorded.screenHeight;
  }
  if (!options_.gave("--fps")) {
    if (recorded.fps) options_.fps = *recorded.fps;
    steps_ = recorded.steps;
  }
  if (!options_.frames && !options_.seconds && recorded.frames) options_.frames = recorded.frames;
  recordedStore_ = recorded.store;
  script_ = std::make_unique<InputScript>(std::move(*script));
  return {};
}

Result<void> GameSession::setUpInput() {
  if (options_.autoplay) {
    auto bot = std::make_unique<AutoplayBot>(*engine_);
    bot_ = bot.get();
    engine_->subsystem<InputSystem>().addSource(std::move(bot));
  }
  if (!options_.recordInputFile.empty()) {
    recorder_ = std::make_unique<InputRecorder>([e = engine_.get()] { return e->time().unscaledTime; });
    storeAtStart_.clear();
    for (const auto& [key, value] : engine_->subsystem<StoreSystem>().store().list())
      storeAtStart_[key] = value;
    engine_->subsystem<InputSystem>().input().setRecorder(recorder_.get());
  }
  if (!script_) return {};
  engine_->subsystem<InputSystem>().addSource(std::make_unique<ScriptedInputSource>(std::move(*script_)));
  script_.reset();
  return {};
}

void GameSession::frame() {
  // A recorded window session replays with the frame times it had.
  size_t i = static_cast<size_t>(frames_);
  frame(i < steps_.size() ? steps_[i] : 1.0f / options_.fps);
}

void GameSession::frame(float seconds) {
  if (recorder_) recorder_->step(seconds);
  engine_->frame(seconds);
  ++frames_;
}

const std::optional<Error>& GameSession::failedLoad() const {
  return engine_->subsystem<SceneManager>().failedLoad();
}

int GameSession::goalLevel() const {
  // The last level, not the last scene: playgrounds follow the levels in the build list.
  GameManager* gm = GameManager::GameManagerInstance.get(*engine_);
  int last = gm ? gm->LastLevelIndex : engine_->subsystem<SceneManager>().sceneCount() - 1;
  // A scene file played on its own is done once it is cleared.
  return sceneFileIndex_ > 0 ? sceneFileIndex_ : last;
}

// A failed load ends the run only if stopOnFailedLoad_ is set. The frame limit applies in all
// cases, so a stuck bot cannot run for ever.
bool GameSession::finished() const {
  if (stopOnFailedLoad_ && failedLoad()) return true;
  if (untilCleared_ && bot_) {
    int last = goalLevel();
    // A goal below 1 is the start-up scene or no scene at all, which must not count as the end.
    if (last >= 1 && bot_->hasCleared(last)) return true;
  }
  return frames_ >= frameLimit_;
}

std::optional<Error> GameSession::botGaveUp() const {
  if (!untilCleared_ || !bot_ || frames_ < frameLimit_ || bot_->hasCleared(goalLevel())) return std::nullopt;
  return Error{"the bot did not clear level " + std::to_string(goalLevel()) + " within " +
               std::to_string(std::lround(frameLimit_ / double(options_.fps))) +
               " s of game time (still on scene " +
               std::to_string(engine_->subsystem<SceneManager>().activeSceneIndex()) + "; " +
               bot_->livingEnemies() + ")"};
}

Result<void> GameSession::writeInputRecording() const {
  if (!recorder_) return {};
  InputScript::Session session;
  if (options_.sceneFile.empty()) {
    session.scene = options_.scene;
  } else {
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(options_.sceneFile, ec);
    session.sceneFile = (ec ? std::filesystem::path(options_.sceneFile) : file).string();
  }
  session.seed = options_.seed;
  // What the game laid out for: the window's drawable in a window, else --screen.
  Vector2 screen = engine_->subsystem<UISystem>().screenSize();
  session.screenWidth = static_cast<int>(screen.x);
  session.screenHeight = static_cast<int>(screen.y);
  session.fps = options_.fps;
  session.store = storeAtStart_;
  if (auto r = writeOutputFile(options_.recordInputFile, recorder_->script(std::move(session)).text()); !r)
    return makeError("--record-input " + r.error().message);
  return {};
}

Result<void> GameSession::writeDump() const {
  if (options_.dumpFile.empty()) return {};
  if (auto r = writeOutputFile(options_.dumpFile, dumpText(dumpWorld(*engine_))); !r)
    return makeError("--dump " + r.error().message);
  return {};
}

}  // namespace ra
