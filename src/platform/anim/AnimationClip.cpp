/*
 * Turns clip JSON into time-sorted key tracks and samples them. fromJson hands each track to
 * parseTrack, which hands its key lists to parseKeys; the first failure ends the load, its Error
 * passed back through the err argument. For playback, wrapTime maps elapsed seconds into the clip,
 * and the two sample methods take that time and rely on the key order parseKeys enforced.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/anim/AnimJson.h"

namespace ra {

namespace {

// Index of the last key at or before t, given t inside the keys' span.
template <class K>
size_t segment(const std::vector<K>& keys, float t) {
  // Finds the first key later than t and steps back one. For keys at 0, 1, 1 and 2, t = 1 gives
  // index 2, the later of the equal pair. A t before the first key would wrap the subtraction
  // around, so callers handle both ends first.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return size_t(it - keys.begin()) - 1;
}

template <class K>
bool parseKeys(const nlohmann::json& arr, const std::string& ptr, const char* valueKey,
               const std::string& where, std::vector<K>& out, Error& err) {
  if (!arr.is_array()) {
    err = animjson::expected(where, ptr, "an array of keys");
    return false;
  }
  for (size_t i = 0; i < arr.size(); ++i) {
    const auto& k = arr[i];
    std::string kp = ptr + "/" + std::to_string(i);
    if (!k.is_object() || !k.contains("time") || !k.contains(valueKey)) {
      err = animjson::expected(where, kp, std::string("an object with \"time\" and \"") + valueKey + "\"");
      return false;
    }
    auto time = animjson::number(k, "time", kp, 0, where, err);
    auto value = animjson::vector3(k[valueKey], kp + "/" + valueKey, where, err);
    if (!time || !value) return false;
    // Equal times are accepted and make a step in the value. A decreasing time is refused because
    // segment's binary search needs sorted keys.
    if (*time < 0 || (!out.empty() && *time < out.back().time)) {
      err = animjson::expected(where, kp + "/time", "a time not below 0 nor below the previous key's");
      return false;
    }
    // Angles become a quaternion once, at load, so sampling only has to slerp.
    if constexpr (std::is_same_v<K, ClipTrack::PositionKey>)
      out.push_back({*time, *value});
    else
      out.push_back({*time, Quaternion::euler(*value)});
  }
  return true;
}

bool parseTrack(const nlohmann::json& t, const std::string& ptr, const std::string& where, ClipTrack& out,
                Error& err) {
  if (!t.is_object() || !t.contains("node") || !t["node"].is_string() ||
      t["node"].get<std::string>().empty()) {
    err = animjson::expected(where, ptr, "a track object with a non-empty \"node\" name");
    return false;
  }
  out.node = t["node"].get<std::string>();
  if (t.contains("position") &&
      !parseKeys(t["position"], ptr + "/position", "position", where, out.positions, err))
    return false;
  if (t.contains("rotation") &&
      !parseKeys(t["rotation"], ptr + "/rotation", "euler", where, out.rotations, err))
    return false;
  return true;
}

}  // namespace

Vector3 ClipTrack::samplePosition(float t) const {
  // These two returns leave segment a t strictly between the first and last times, so positions[i
  // + 1] exists. With keys at 1 s (x = 0) and 3 s (x = 10), t = 1.5 gives x = 2.5.
  if (t <= positions.front().time) return positions.front().position;
  if (t >= positions.back().time) return positions.back().position;
  size_t i = segment(positions, t);
  const auto &a = positions[i], &b = positions[i + 1];
  float span = b.time - a.time;
  return span > 0 ? Vector3::lerpUnclamped(a.position, b.position, (t - a.time) / span) : b.position;
}

Quaternion ClipTrack::sampleRotation(float t) const {
  if (t <= rotations.front().time) return rotations.front().rotation;
  if (t >= rotations.back().time) return rotations.back().rotation;
  size_t i = segment(rotations, t);
  const auto &a = rotations[i], &b = rotations[i + 1];
  float span = b.time - a.time;
  return span > 0 ? Quaternion::slerp(a.rotation, b.rotation, (t - a.time) / span) : b.rotation;
}

float AnimationClip::wrapTime(float elapsed) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(elapsed, 0.0f, length);
  // fmod keeps the sign of elapsed, which turns negative when a state plays backwards: with length
  // 2, 5 gives 1 and -0.5 gives 1.5.
  float t = std::fmod(elapsed, length);
  return t < 0 ? t + length : t;
}

Result<AnimationClip> AnimationClip::fromJson(const nlohmann::json& doc, const std::string& where) {
  if (!doc.is_object()) return animjson::expected(where, "", "a clip object");
  AnimationClip clip;
  Error err;
  clip.name = doc.value("name", std::string());
  if (doc.contains("loop")) {
    if (!doc["loop"].is_boolean()) return animjson::expected(where, "/loop", "true or false");
    clip.loop = doc["loop"].get<bool>();
  }
  if (!doc.contains("tracks") || !doc["tracks"].is_array())
    return animjson::expected(where, "/tracks", "an array of tracks");
  const auto& tracks = doc["tracks"];
  std::map<std::string, size_t> seen;
  float lastKey = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    ClipTrack track;
    std::string ptr = "/tracks/" + std::to_string(i);
    if (!parseTrack(tracks[i], ptr, where, track, err)) return err;
    // A second track for the same node would share its channel in Animator and overwrite the first
    // one's sample.
    if (!seen.emplace(track.node, i).second)
      return animjson::expected(where, ptr + "/node", "a node not animated by an earlier track");
    if (!track.positions.empty()) lastKey = std::max(lastKey, track.positions.back().time);
    if (!track.rotations.empty()) lastKey = std::max(lastKey, track.rotations.back().time);
    clip.tracks.push_back(std::move(track));
  }
  // Without "length" the clip ends at its latest key: tracks ending at 1.5 and 2 give 2. An
  // explicit length may be shorter, and wrapTime then stops short of the later keys.
  auto length = animjson::number(doc, "length", "", lastKey, where, err);
  if (!length) return err;
  if (*length < 0) return animjson::expected(where, "/length", "a length of 0 seconds or more");
  clip.length = *length;
  return clip;
}

}  // namespace ra
