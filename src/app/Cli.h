// The ropearm command line: play, run, check, store, help.
#pragma once

namespace ra {

/// Runs the command line and returns the process exit status.
int runCli(int argc, char** argv);

}  // namespace ra
