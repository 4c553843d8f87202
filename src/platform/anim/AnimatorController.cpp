#include "platform/anim/AnimatorController.h"

#include <map>
#include <set>

#include "platform/anim/AnimJson.h"
#include "platform/data/AssetDatabase.h"

namespace ra {

namespace {

bool stringField(const nlohmann::json& o, const char* key, bool required, const std::string& ptr,
                 const std::string& where, std::string& out, Error& err) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (!required) return true;
    err = animjson::expected(where, ptr + "/" + key, "a string");
    return false;
  }
  if (!it->is_string() || (required && it->get<std::string>().empty())) {
    err = animjson::expected(where, ptr + "/" + key, required ? "a non-empty string" : "a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool parseState(const nlohmann::json& s, const std::string& ptr, const std::string& where,
                const std::string& clipFolder, AnimatorState& out, Error& err) {
  if (!s.is_object()) {
    err = animjson::expected(where, ptr, "a state object");
    return false;
  }
  std::string clipFile;
  if (!stringField(s, "name", true, ptr, where, out.name, err) ||
      !stringField(s, "clip", true, ptr, where, clipFile, err))
    return false;
  auto speed = animjson::number(s, "speed", ptr, 1, where, err);
  if (!speed) return false;
  out.speed = *speed;
  auto clip = AnimationClip::loadShared(clipFolder.empty() ? clipFile : clipFolder + "/" + clipFile);
  if (!clip) {
    err = makeError(where + ": " + ptr + "/clip: " + clip.error().message);
    return false;
  }
  out.clip = *clip;
  return true;
}

bool parseTransition(const nlohmann::json& t, const std::string& ptr, const std::string& where,
                     AnimatorTransition& out, Error& err) {
  if (!t.is_object()) {
    err = animjson::expected(where, ptr, "a transition object");
    return false;
  }
  if (!stringField(t, "trigger", true, ptr, where, out.trigger, err) ||
      !stringField(t, "from", false, ptr, where, out.from, err) ||
      !stringField(t, "to", true, ptr, where, out.to, err))
    return false;
  auto fade = animjson::number(t, "fade", ptr, 0.25f, where, err);
  if (!fade) return false;
  if (*fade < 0) {
    err = animjson::expected(where, ptr + "/fade", "a fade time of 0 seconds or more");
    return false;
  }
  out.fade = *fade;
  return true;
}

}  // namespace

int AnimatorController::stateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

bool AnimatorController::knowsTrigger(std::string_view trigger) const {
  for (const auto& t : transitions)
    if (t.trigger == trigger) return true;
  return false;
}

const AnimatorTransition* AnimatorController::transitionFor(std::string_view trigger, int fromState) const {
  const AnimatorTransition* any = nullptr;
  std::string_view from = fromState >= 0 ? std::string_view(states[size_t(fromState)].name) : "";
  for (const auto& t : transitions) {
    if (t.trigger != trigger) continue;
    if (!t.from.empty() && t.from == from) return &t;
    if (t.from.empty() && !any) any = &t;
  }
  return any;
}

Result<void> AnimatorController::validate(const std::string& where) const {
  std::set<std::string> names;
  for (size_t i = 0; i < states.size(); ++i) {
    if (!names.insert(states[i].name).second)
      return animjson::expected(where, "/states/" + std::to_string(i) + "/name", "a state name used once");
    if (!states[i].clip) return animjson::expected(where, "/states/" + std::to_string(i) + "/clip", "a clip");
  }
  if (stateIndex(defaultState) < 0)
    return animjson::expected(where, "/defaultState", "the name of one of the states");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const auto& t = transitions[i];
    std::string ptr = "/transitions/" + std::to_string(i);
    if (!t.from.empty() && stateIndex(t.from) < 0)
      return animjson::expected(where, ptr + "/from",
                                "the name of one of the states (or no \"from\": any state)");
    if (stateIndex(t.to) < 0) return animjson::expected(where, ptr + "/to", "the name of one of the states");
  }
  return {};
}

Result<AnimatorController> AnimatorController::fromJson(const nlohmann::json& doc, const std::string& where,
                                                        const std::string& clipFolder) {
  if (!doc.is_object()) return animjson::expected(where, "", "a controller object");
  AnimatorController c;
  Error err;
  if (!stringField(doc, "defaultState", true, "", where, c.defaultState, err)) return err;
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
    return animjson::expected(where, "/states", "a non-empty array of states");
  for (size_t i = 0; i < doc["states"].size(); ++i) {
    AnimatorState s;
    if (!parseState(doc["states"][i], "/states/" + std::to_string(i), where, clipFolder, s, err)) return err;
    c.states.push_back(std::move(s));
  }
  if (doc.contains("transitions")) {
    if (!doc["transitions"].is_array())
      return animjson::expected(where, "/transitions", "an array of transitions");
    for (size_t i = 0; i < doc["transitions"].size(); ++i) {
      AnimatorTransition t;
      if (!parseTransition(doc["transitions"][i], "/transitions/" + std::to_string(i), where, t, err))
        return err;
      c.transitions.push_back(std::move(t));
    }
  }
  if (auto ok = c.validate(where); !ok) return ok.error();
  return c;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::loadShared(const std::string& file) {
  std::string path =
      file.empty() || file[0] == '/' ? file : (AssetDatabase::instance().root() / file).string();
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto doc = animjson::readFile(path);
  if (!doc) return doc.error();
  // Clip paths are relative to the asset root, like every asset reference in data files.
  auto c = fromJson(*doc, path, AssetDatabase::instance().root().string());
  if (!c) return c.error();
  auto shared = std::make_shared<const AnimatorController>(std::move(*c));
  cache.emplace(path, shared);
  return shared;
}

}  // namespace ra
