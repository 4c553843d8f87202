/*
 * Parses command-line words into a RunOptions and prints the help from the same table. Each table
 * entry pairs a name with a handler that checks one value and stores it; parseRunOptions looks up
 * each word, runs its handler, and finally calls crossCheck for rules that span several options.
 * Problems travel as plain strings, empty meaning none, until parseRunOptions turns the first one
 * into an error. The list of names given is kept beside the values, since a default alone cannot
 * tell whether an option was typed.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/core/CharConv.h"

namespace ra {
namespace {

// The whole word has to be a number: for "12x" parsing stops at the x, p is not the end, and the
// result is false. An empty word or one too large for T fails as well.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  auto [p, ec] = fromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// std::stod throws when there is no number or it is out of range, and the catch turns that into
// false. It also accepts "inf" and "nan", which isfinite rejects, and stops early at "1.5s", which
// the length check rejects. The output may be written even on failure, so callers pass a local.
bool parseDouble(const std::string& s, double& out) {
  try {
    size_t n = 0;
    out = std::stod(s, &n);
    return n == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// An option's handler stores the value and returns what is wrong with it ("" when nothing is).
using Apply = std::function<std::string(RunOptions&, const std::string& value)>;

// A null value placeholder does more than shape the help: it tells the parser not to take the next
// word. Such a flag's handler is called with an empty string.
struct Option {
  const char* name;
  const char* value;  // placeholder in the help; null for a flag
  const char* help;
  Apply apply;
};

// Builds a handler for a string member. Refusing an empty word keeps an empty member meaning "not
// given", which crossCheck relies on. The lambda copies its captures because it lives on in the
// static table.
Apply text(std::string RunOptions::*member, std::string what) {
  return [member, what](RunOptions& o, const std::string& v) -> std::string {
    if (v.empty()) return "expected " + what + ", found an empty word";
    o.*member = v;
    return "";
  };
}

Apply flag(bool RunOptions::*member) {
  return [member](RunOptions& o, const std::string&) -> std::string {
    o.*member = true;
    return "";
  };
}

// The last mode given is the one stored; crossCheck refuses different modes together by looking at
// the names, not at this field.
Apply mode(RunOptions::Mode m) {
  return [m](RunOptions& o, const std::string&) -> std::string {
    o.mode = m;
    return "";
  };
}

// A number is tried first, so a scene file called "3" has to be given as "./3". A number too large
// for int falls through and is looked for as a file.
std::string applyScene(RunOptions& o, const std::string& v) {
  int index = 0;
  if (parseNumber(v, index)) {
    if (index < 0) return "expected a build index >= 0 or a scene file";
    o.scene = index;
    // A later index replaces an earlier file, so the file name must not linger.
    o.sceneFile.clear();
    return "";
  }
  // With an error_code the file check returns false on a bad path instead of throwing.
  std::error_code ec;
  if (v.empty() || !std::filesystem::is_regular_file(v, ec))
    return "expected a build index >= 0 or a scene file; no file \"" + v + "\"";
  o.sceneFile = v;
  return "";
}

// For "1080x1920" the x is at 4, giving "1080" and "1920"; "10x20x30" fails because "20x30" is no
// number. Both sizes are checked in locals, so the options change only when the pair is good.
std::string applyScreen(RunOptions& o, const std::string& v) {
  int w = 0, h = 0;
  size_t x = v.find('x');
  if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
      w < 16 || h < 16 || w > 16384 || h > 16384)
    return "expected WIDTHxHEIGHT in pixels from 16 to 16384, e.g. 1080x1920";
  o.screenWidth = w;
  o.screenHeight = h;
  return "";
}

// Shared by --seconds and --at. Zero is a valid time, which is why the target is an optional: it
// stays unset on error and tells 0 from not given.
std::string applySeconds(std::optional<double>& out, const std::string& v) {
  double s = 0;
  if (!parseDouble(v, s) || s < 0) return "expected seconds >= 0";
  out = s;
  return "";
}

// The table is built on the first call and lives until the program ends, so pointers that
// findOption returns stay valid. Its order is the order of the help text.
const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--headless", nullptr, "no pictures at all (the default of run)", mode(RunOptions::Mode::Headless)},
      {"--offscreen", nullptr, "draw without a window (for --screenshot, --record, --shots)",
       mode(RunOptions::Mode::Offscreen)},
      {"--window", nullptr, "play in a window in real time (fails without a display)",
       mode(RunOptions::Mode::Window)},
      {"--scene", "INDEX|FILE",
       "build index to start from (default 0, the start-up scene), or a scene file, which need not be "
       "in the build list",
       applyScene},
      {"--input", "FILE",
       "scripted input: a JSON list of timed events, or a session written by --record-input (its scene, "
       "seed, screen, fps, frames and store stand where this command line gives none), e.g.\n"
       "[{\"t\": 0.5, \"pointer\": \"down\", \"x\": 540, \"y\": 900}, {\"t\": 0.7, \"pointer\": \"up\"}]",
       text(&RunOptions::inputFile, "a file")},
      {"--frames", "N",
       "how many frames to run (default 10 seconds' worth; with --autoplay until every level is "
       "cleared or 600 seconds of game time)",
       [](RunOptions& o, const std::string& v) -> std::string {
         int n = 0;
         if (!parseNumber(v, n) || n < 0)
           return "expected a frame count from 0 to " + std::to_string(INT_MAX);
         o.frames = n;
         return "";
       }},
      {"--seconds", "S", "how long to run in game seconds (instead of --frames)",
       [](RunOptions& o, const std::string& v) { return applySeconds(o.seconds, v); }},
      {"--fps", "F", "fixed frame rate of the run (default 60)",
       [](RunOptions& o, const std::string& v) -> std::string {
         double f = 0;
         // The lower bound also keeps fps away from zero, which crossCheck divides by.
         if (!parseDouble(v, f) || f < 1 || f > 1000) return "expected frames per second in 1..1000";
         o.fps = static_cast<float>(f);
         return "";
       }},
      {"--screen", "WxH", "screen size in pixels (default 1080x1920)", applyScreen},
      {"--seed", "N", "seed of the run's random draws (default 0)",
       [](RunOptions& o, const std::string& v) -> std::string {
         // Parsed straight into the options; on failure parseRunOptions returns an error and the
         // half-filled object is dropped.
         return parseNumber(v, o.seed) ? "" : "expected a whole number from 0 to 18446744073709551615";
       }},
      {"--save", "PATH", "save folder (default $XDG_DATA_HOME/ropearm or ~/.local/share/ropearm)",
       text(&RunOptions::savePath, "a folder")},
      {"--assets", "DIR", "asset folder (default $RA_ASSETS, else the one the game was built with)",
       text(&RunOptions::assetsDir, "a folder")},
      {"--log", "FILE", "also write the log to FILE", text(&RunOptions::logFile, "a file")},
      {"--dump", "FILE", "write the final state of every node and component as JSON",
       text(&RunOptions::dumpFile, "a file")},
      {"--record-input", "FILE",
       "write the pointer, touch and key events the run received as an input script that replays it "
       "headless (--input FILE), with the run's scene, seed, screen size, fps, starting store and each "
       "frame's time step",
       text(&RunOptions::recordInputFile, "a file")},
      {"--audio-out", "FILE",
       "write the run's mixed sound as a 16-bit mono WAV (44100 Hz; needs --offscreen, headless runs are "
       "silent)",
       text(&RunOptions::audioOutFile, "a WAV file")},
      {"--platform", "P", "linux (default), ios or android: which platform paths the game takes",
       [](RunOptions& o, const std::string& v) -> std::string {
         if (v != "linux" && v != "ios" && v != "android") return "expected linux, ios or android";
         o.platform = v;
         return "";
       }},
      {"--autoplay", nullptr, "let the built-in bot play through the input layer",
       flag(&RunOptions::autoplay)},
      {"--screenshot", "FILE", "write a PNG at the end of the run (or at --at SECONDS)",
       text(&RunOptions::screenshot, "a PNG file")},
      {"--at", "S", "when --screenshot is taken, in game seconds",
       [](RunOptions& o, const std::string& v) { return applySeconds(o.screenshotAt, v); }},
      {"--record", "DIR", "write every Nth frame as a PNG (N from --record-every)",
       text(&RunOptions::recordDir, "a folder")},
      {"--record-every", "N", "frames between --record pictures (default 10)",
       [](RunOptions& o, const std::string& v) -> std::string {
         return parseNumber(v, o.recordEvery) && o.recordEvery >= 1 ? "" : "expected a frame count >= 1";
       }},
      {"--shots", "DIR", "write one PNG of each level a few seconds after it loads",
       text(&RunOptions::shotsDir, "a folder")},
      {"--quiet", nullptr, "no log on stdout", flag(&RunOptions::quiet)},
      {"--debug", nullptr, "show the developer overlay (console, scene stepping; F2 toggles it)",
       flag(&RunOptions::debug)},
      {"--show-pointer", nullptr, "show the pointer and its presses (on by itself with --record and --shots)",
       flag(&RunOptions::showPointer)},
      {"--verbose", nullptr, "the log on stdout also where play keeps it off (its offscreen fallback)",
       flag(&RunOptions::verbose)},
      {"--help", nullptr, "this text", flag(&RunOptions::help)},
  };
  return table;
}

// Names match exactly, dashes included, so "--seed=3" is unknown: the value must be a separate
// word.
const Option* findOption(const std::string& name) {
  for (const Option& o : options())
    if (name == o.name) return &o;
  return nullptr;
}

// What the whole command line says, beyond each option alone.
std::string crossCheck(const RunOptions& o, bool play) {
  // Tests whether each was given, not its value: "--frames 0 --seconds 5" is refused too.
  if (o.frames && o.seconds) return "--frames and --seconds exclude each other";
  int modes = 0;
  // Counts distinct names, so repeating the same mode is accepted.
  for (const char* m : {"--headless", "--offscreen", "--window"}) modes += o.gave(m) ? 1 : 0;
  if (modes > 1) return "--headless, --offscreen and --window exclude each other";
  if (o.screenshotAt && o.screenshot.empty())
    return "--at needs --screenshot (it says when the picture is taken)";
  // recordEvery holds 10 by default, so only the list of given names shows that the option was
  // typed.
  if (o.gave("--record-every") && o.recordDir.empty())
    return "--record-every needs --record (it says how often a picture is written)";
  // Headless is also the mode when none is given, so --screenshot alone is refused here. With play
  // the mode is picked after parsing, hence the exemption.
  if ((!o.screenshot.empty() || !o.recordDir.empty() || !o.shotsDir.empty()) &&
      o.mode == RunOptions::Mode::Headless && !play)
    return "--screenshot, --record and --shots need --offscreen";
  if (!o.audioOutFile.empty() && o.mode != RunOptions::Mode::Offscreen && !play)
    return "--audio-out needs --offscreen (headless runs are silent, the window plays its sound)";
  // framesFor returns 64 bits, so a count beyond int can be compared before anything narrows it.
  // At 60 fps the limit shown is 2147483647 / 60, cut to 35791394 seconds. The stream prints the
  // rate as "60", where std::to_string would give "60.000000".
  if (o.seconds && framesFor(*o.seconds, o.fps) > INT_MAX) {
    const auto most = static_cast<int64_t>(double(INT_MAX) / double(o.fps));
    std::ostringstream fps;
    fps << o.fps;
    return "--seconds: expected seconds from 0 to " + std::to_string(most) + " at " + fps.str() +
           " fps (the frame counter holds " + std::to_string(INT_MAX) + " frames)";
  }
  return "";
}

}  // namespace

// The name is passed as typed, with its dashes.
bool RunOptions::gave(const std::string& name) const {
  return std::find(given.begin(), given.end(), name) != given.end();
}

// Rounds to the nearest frame: 0.01 s at 60 fps is 0.6, so 1 frame. Casting a double beyond the
// int64_t range is undefined, so from 9.0e18, a little below that limit, the result is pinned to
// INT64_MAX.
int64_t framesFor(double seconds, double fps) {
  double frames = std::round(seconds * fps);
  return frames >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(frames);
}

// Reads left to right and stops at the first problem. A repeated option runs its handler again, so
// for plain values the last one wins.
Result<RunOptions> parseRunOptions(const std::vector<std::string>& args, bool play) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* opt = findOption(a);
    if (!opt) return makeError("unknown option " + a + " (see ropearm run --help)");
    o.given.push_back(a);
    std::string value;
    if (opt->value) {
      if (i + 1 >= args.size()) return makeError(a + ": expected " + opt->value);
      // The next word is taken whatever it looks like: "--log --quiet" logs to a file named
      // "--quiet". Advancing i keeps the value from being looked up as an option.
      value = args[++i];
    }
    // The message quotes what was typed, as in "--fps 0: expected frames per second in 1..1000";
    // an empty value shows as a pair of quotes.
    if (std::string problem = opt->apply(o, value); !problem.empty())
      return makeError(a +
                       (opt->value ? " " + (value.empty() ? std::string("\"\"") : value) : std::string()) +
                       ": " + problem);
  }
  // Help skips the combined checks, but a bad word before or after --help has already ended the
  // loop with an error.
  if (o.help) return o;
  if (std::string problem = crossCheck(o, play); !problem.empty()) return makeError(problem);
  return o;
}

std::string runOptionsHelp() {
  constexpr size_t kIndent = 24, kWidth = 100;
  std::string out;
  for (const Option& o : options()) {
    std::string line = "  " + std::string(o.name) + (o.value ? " " + std::string(o.value) : "");
    // Pads the left column to 24 characters; a name and placeholder too long for it still get two
    // spaces before the text.
    line.resize(std::max(line.size() + 2, kIndent), ' ');
    // Words wrap under the first word of the text; a newline in the text starts a new line.
    std::istringstream paragraphs(o.help);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
      // The first paragraph continues beside the option's name; later ones first write out the
      // pending line, then start at the indent.
      if (!firstParagraph) out += line + "\n", line = std::string(kIndent, ' ');
      firstParagraph = false;
      if (paragraph.starts_with("[")) {  // an example stays whole
        line += paragraph;
        continue;
      }
      std::istringstream words(paragraph);
      std::string word;
      bool lineEmpty = true;
      while (words >> word) {
        // The 1 is the joining space: 95 + 1 + 4 = 100 still fits. A word is never wrapped off an
        // empty line, so one too long for the width overruns it instead of leaving a blank line.
        if (!lineEmpty && line.size() + 1 + word.size() > kWidth) {
          out += line + "\n";
          line = std::string(kIndent, ' ');
          lineEmpty = true;
        }
        line += (lineEmpty ? "" : " ") + word;
        lineEmpty = false;
      }
    }
    // The last line of each option is still pending when its text ends.
    out += line + "\n";
  }
  return out;
}

}  // namespace ra
