/*
 * Picks a subcommand from the first command-line word and passes the remaining words to its
 * handler, whose result becomes the exit status. The two game commands share one path that parses
 * the options, answers a help request and then starts either playGame or runSession. The other
 * commands get the output and error streams and parse their own words. Help text is put together
 * from constants around the option list from runOptionsHelp, so that list is kept in one place.
 */
#include "app/Cli.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/CheckCommand.h"
#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "app/StoreCommand.h"
#include "app/TypesCommand.h"

namespace ra {
namespace {

const char* kOverview = R"(ropearm: a casual physics game with a stretchy rope arm.

usage:
  ropearm play [RUN OPTIONS]      play in a window; without a display, plays offscreen with the
                                  autoplay bot, writes a screenshot per level and prints a summary
  ropearm run [RUN OPTIONS]       run deterministically (headless unless --offscreen or --window)
  ropearm check [--assets DIR] [FILES...]
                                  validate scenes, templates and data assets (all when no FILES);
                                  reports every broken file
  ropearm types [TYPE]            list the registered component and data asset types, their fields
                                  with types and defaults, and the operations wired events can call
  ropearm store list|get KEY|set KEY VALUE|delete KEY [--save PATH]
                                  look at or edit the persistent store
  ropearm COMMAND --help          the usage of one command
)";

// Ends before the option list, which runHelp puts between this text and kFooter.
const char* kRunUsage =
    R"(usage: ropearm run [RUN OPTIONS]    run deterministically (headless unless --offscreen or --window)
       ropearm play [RUN OPTIONS]   a window where there is a display; elsewhere the bot plays
                                    offscreen, writes a picture of each level to build/screenshots
                                    (or --shots DIR) and prints a summary, the log going to the
                                    console only with --verbose (or to --log FILE)
)";

// The text opens with a line break, which sets it apart from the option list printed before it.
const char* kFooter = R"(
environment:
  RA_ASSETS            asset folder when --assets is not given
  XDG_DATA_HOME        parent of the default save folder

A run's outcome is a pure function of its scene, input file, seed, fps and screen size.
In a window, F1 shows the debug view and F5 reloads the current scene and the game manager's
template from disk (the store is kept). --record-input FILE writes a session's input as a script
that run --input FILE replays to the same world.
Exit status: 0 when the run completed, 2 for bad arguments, 1 for bad data or a failed run.
)";

std::string runHelp() { return std::string(kRunUsage) + "\nrun options:\n" + runOptionsHelp() + kFooter; }

// `play` goes to the parser as well as choosing the function at the end, so both must come from
// the same command word. Options that fail to parse end with 2 before any game starts.
int runGame(const std::vector<std::string>& args, bool play) {
  Result<RunOptions> opts = parseRunOptions(args, play);
  if (!opts) {
    std::cerr << "ropearm " << (play ? "play" : "run") << ": " << opts.error().message << "\n";
    return 2;
  }
  if (opts->help) {
    std::cout << runHelp();
    return 0;
  }
  if (play) return playGame(*opts);
  return runSession(*opts);
}

}  // namespace

int runCli(int argc, char** argv) {
  // Skips the program name, so `argc` must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is recognised here only as the first word: "help run" prints the general text and ignores
  // "run", while "run --help" reaches the command itself.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? std::cerr : std::cout) << kOverview << "\nrun options:\n" << runOptionsHelp() << kFooter;
    // A bare call is a usage error, with the text on stderr and status 2; the same text on request
    // goes to stdout with 0.
    return args.empty() ? 2 : 0;
  }
  std::string cmd = args[0];
  // For "ropearm check --assets DIR" this leaves "--assets" and "DIR".
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (cmd == "run") return runGame(rest, false);
  if (cmd == "play") return runGame(rest, true);
  if (cmd == "check") return runCheckCommand(rest, std::cout, std::cerr);
  if (cmd == "types") return runTypesCommand(rest, std::cout, std::cerr);
  if (cmd == "store") return runStoreCommand(rest, std::cout, std::cerr);
  std::cerr << "ropearm: unknown command \"" << cmd << "\" (expected play, run, check, types or store; see "
            << "ropearm --help)\n";
  return 2;
}

}  // namespace ra
