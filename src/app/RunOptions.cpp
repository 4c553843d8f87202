#include "app/RunOptions.h"

#include <charconv>
#include <cmath>

namespace ra {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
  try {
    size_t n = 0;
    out = std::stod(s, &n);
    return n == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

Result<RunOptions> parseRunOptions(const std::vector<std::string>& args) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    auto bad = [&](const std::string& what) { return makeError(a + ": " + what); };
    if (a == "--headless") {
      o.mode = RunOptions::Mode::Headless;
    } else if (a == "--offscreen") {
      o.mode = RunOptions::Mode::Offscreen;
    } else if (a == "--window") {
      o.mode = RunOptions::Mode::Window;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--show-pointer") {
      o.showPointer = true;
    } else if (a == "--scene") {
      if (!value(v) || !parseNumber(v, o.scene) || o.scene < 0) return bad("expected a build index >= 0");
    } else if (a == "--input") {
      if (!value(o.inputFile)) return bad("expected a file");
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 0) return bad("expected a frame count >= 0");
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !parseDouble(v, s) || s < 0) return bad("expected seconds >= 0");
      o.seconds = s;
    } else if (a == "--fps") {
      double f = 0;
      if (!value(v) || !parseDouble(v, f) || f < 1 || f > 1000)
        return bad("expected frames per second in 1..1000");
      o.fps = float(f);
    } else if (a == "--screen") {
      int w = 0, h = 0;
      size_t x = 0;
      if (!value(v) || (x = v.find('x')) == std::string::npos || !parseNumber(v.substr(0, x), w) ||
          !parseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
        return bad("expected WIDTHxHEIGHT in pixels, e.g. 1080x1920");
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--seed") {
      if (!value(v) || !parseNumber(v, o.seed)) return bad("expected a non-negative integer");
    } else if (a == "--save") {
      if (!value(o.savePath)) return bad("expected a folder");
    } else if (a == "--log") {
      if (!value(o.logFile)) return bad("expected a file");
    } else if (a == "--dump") {
      if (!value(o.dumpFile)) return bad("expected a file");
    } else if (a == "--platform") {
      if (!value(o.platform) || (o.platform != "linux" && o.platform != "ios" && o.platform != "android"))
        return bad("expected linux, ios or android");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return bad("expected a PNG file");
    } else if (a == "--at") {
      double s = 0;
      if (!value(v) || !parseDouble(v, s) || s < 0) return bad("expected seconds >= 0");
      o.screenshotAt = s;
    } else if (a == "--record") {
      if (!value(o.recordDir)) return bad("expected a folder");
    } else if (a == "--shots") {
      if (!value(o.shotsDir)) return bad("expected a folder");
    } else if (a == "--record-every") {
      if (!value(v) || !parseNumber(v, o.recordEvery) || o.recordEvery < 1)
        return bad("expected a frame count >= 1");
    } else {
      return makeError("unknown option " + a + " (see ropearm --help)");
    }
  }
  if (o.frames && o.seconds) return makeError("--frames and --seconds exclude each other");
  if ((!o.screenshot.empty() || !o.recordDir.empty() || !o.shotsDir.empty()) &&
      o.mode == RunOptions::Mode::Headless)
    return makeError("--screenshot, --record and --shots need --offscreen");
  return o;
}

}  // namespace ra
