// The shared bench reporter: every benchmark records its figure here; when the run ends the figures
// are printed with their targets and merged into build/bench.json (one entry per name, a later
// figure replacing an earlier one of the same name).
#pragma once
#include <string>
#include <vector>

namespace ra::bench {

/// Seconds of CPU time this thread has used: what a timed section costs, whatever else runs.
double threadSeconds();

/// Records a figure. better is "lower" or "higher". Reporting the same name again replaces it
/// (Google Benchmark may run a benchmark function several times).
void report(const std::string& name, double value, const std::string& unit, double target,
            const std::string& better);

/// The median of several repetitions and their spread ((largest - smallest) / median, in %).
struct Repeated {
  double median = 0;
  double spreadPercent = 0;
};
Repeated repeated(std::vector<double> samples);
/// The same over the means of `blocks` consecutive runs of many short samples (one timed call of a
/// benchmark loop each), so that one preempted call widens its block's mean instead of the spread.
Repeated repeatedBlocks(const std::vector<double>& samples, int blocks = 7);

/// Records a figure measured as the median of repetitions; its spread is kept beside it, so a busy
/// machine shows as a wide spread rather than as a quietly wrong figure.
void report(const std::string& name, const Repeated& value, const std::string& unit, double target,
            const std::string& better);

/// Prints every recorded figure as "name: value unit (target <= target)", marked "MISSED " when
/// it is on the wrong side, then "N of M figures missed their targets", and merges the figures
/// into the bench JSON file (RA_BENCH_JSON), whose real path it prints. Returns false when the
/// file could not be written.
bool flush();

/// True when a figure is on the wrong side of its target (a NaN always misses).
bool missedTarget(double value, double target, const std::string& better);

/// Path of the bench JSON file.
std::string jsonPath();

}  // namespace ra::bench
