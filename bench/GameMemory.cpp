/*
 * Runs the game executable headless as a child process, waits for it and reports the peak resident
 * memory that wait4 returns for that child; if it cannot be started or does not exit with code 0,
 * no figure is recorded and a line goes to stderr.
 */
#include "GameMemory.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchReport.h"
#include "support/TempFolder.h"

namespace ra::bench {

void reportGamePeakMemory() {
  const test::TempFolder temp("ropearm-bench-memory");
  const std::filesystem::path& save = temp.path();
  // Owns the text that argv points into, so it must outlive the spawn.
  const std::string saveArg = save.string();
  const char* argv[] = {RA_ROPEARM_EXE, "run",    "--headless",    "--scene",   "5",
                        "--seed",       "1",      "--autoplay",    "--seconds", "20",
                        "--quiet",      "--save", saveArg.c_str(), nullptr};
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  // posix_spawn takes a non-const argv for historical reasons; it does not write to it.
  const bool ok =
      posix_spawn(&pid, RA_ROPEARM_EXE, nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 &&
      wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok)
    report("level5.bot.peakMemory", double(usage.ru_maxrss) / 1024.0, "MB", 50, "lower");
  else
    std::fprintf(stderr, "bench: the bot run of %s for level5.bot.peakMemory failed\n", RA_ROPEARM_EXE);
}

}  // namespace ra::bench
