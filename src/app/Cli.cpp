#include "app/Cli.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Registration.h"
#include "app/RunOptions.h"
#include "app/StoreCommand.h"
#include "platform/data/Check.h"

namespace ra {
namespace {

const char* kHelp = R"(ropearm: a casual physics game with a stretchy rope arm.

usage:
  ropearm play [RUN OPTIONS]      play in a window; without a display, plays offscreen with the
                                  autoplay bot and writes a screenshot per level
  ropearm run [RUN OPTIONS]       run deterministically (headless unless --offscreen or --window)
  ropearm check [FILES...]        validate scenes, templates and data assets (all when no FILES);
                                  exits non-zero on the first error
  ropearm store list|get KEY|set KEY VALUE|delete KEY [--save PATH]
                                  look at or edit the persistent store
  ropearm --help                  this text

run options:
  --headless | --offscreen | --window   where to run (default --headless for run)
  --scene INDEX        build index to start from (default 0, the start-up scene)
  --input FILE         scripted input: a JSON list of timed events, e.g.
                       [{"t": 0.5, "pointer": "down", "x": 540, "y": 900}, {"t": 0.7, "pointer": "up"}]
  --frames N | --seconds S   how long to run (default 10 seconds; with --autoplay until every
                       level is cleared or 600 seconds of game time)
  --fps F              fixed frame rate of the run (default 60)
  --screen WxH         screen size in pixels (default 1080x1920)
  --seed N             seed of the run's random draws (default 0)
  --save PATH          save folder (default $XDG_DATA_HOME/ropearm or ~/.local/share/ropearm)
  --log FILE           also write the log to FILE
  --dump FILE          write the final state of every node and component as JSON
  --platform P         linux (default), ios or android: which platform paths the game takes
  --autoplay           let the built-in bot play through the input layer
  --screenshot FILE    write a PNG at the end of the run (or at --at SECONDS)
  --record DIR         write every Nth frame as a PNG (N from --record-every, default 10)
  --shots DIR          write one PNG of each level a few seconds after it loads
  --quiet              no log on stdout

A run's outcome is a pure function of its scene, input file, seed, fps and screen size.
Exit status: 0 when the run completed, 2 for bad arguments, 1 for bad data or a failed run.
)";

int runCheck(const std::vector<std::string>& files) {
  registerAllTypes();
  Result<void> r = checkAssets(files);
  if (!r) {
    std::cerr << r.error().message << "\n";
    return 1;
  }
  std::cout << "check: all files are valid\n";
  return 0;
}

int runGame(const std::vector<std::string>& args, bool play) {
  Result<RunOptions> opts = parseRunOptions(args);
  if (!opts) {
    std::cerr << "ropearm: " << opts.error().message << "\n";
    return 2;
  }
  RunOptions o = opts.value();
  if (play) return playGame(o);
  return runSession(o);
}

}  // namespace

int runCli(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kHelp;
    return args.empty() ? 2 : 0;
  }
  std::string cmd = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (cmd == "run") return runGame(rest, false);
  if (cmd == "play") return runGame(rest, true);
  if (cmd == "check") return runCheck(rest);
  if (cmd == "store") return runStoreCommand(rest, std::cout, std::cerr);
  std::cerr << "ropearm: unknown command \"" << cmd << "\" (see ropearm --help)\n";
  return 2;
}

}  // namespace ra
