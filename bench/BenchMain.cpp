// Runs every registered benchmark, then prints the figures they reported with their targets and
// writes them to the bench JSON file.
#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "GameMemory.h"
#include "app/Registration.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // Benchmarks build scenes from registered types, and their log lines would drown the figures.
  ra::registerAllTypes();
  ra::Log::setStdout(false);
  ra::bench::reportGamePeakMemory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ra::bench::flush() ? 0 : 1;
}
