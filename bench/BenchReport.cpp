/*
 * Figures gather in one process-wide list and go out together at the end. Both report overloads
 * build a Figure and pass it to keep, which holds one entry per name. Single measurements arrive
 * as plain values, while repeated and repeatedBlocks first reduce samples to a median and spread.
 * flush walks the list twice, once to print and count misses and once to merge into the JSON array
 * on disk, so it belongs after the last report. The list has no lock, so reports must not overlap.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#ifndef RA_BENCH_JSON
#define RA_BENCH_JSON "bench.json"
#endif

namespace ra::bench {

namespace {
struct Figure {
  std::string name, unit, better;
  double value = 0, target = 0;
  double spread = -1;  // % between the repetitions; below 0 when measured once
};
// Insertion order is the order benchmarks ran in; that is the order people read them in.
std::vector<Figure>& figures() {
  static std::vector<Figure> list;
  return list;
}
void keep(const Figure& f) {
  // A replaced figure keeps its first position, so a rerun benchmark does not move in the
  // printout.
  for (auto& existing : figures())
    if (existing.name == f.name) {
      existing = f;
      return;
    }
  figures().push_back(f);
}
}  // namespace

void report(const std::string& name, double value, const std::string& unit, double target,
            const std::string& better) {
  // Anything but "higher" is stored as "lower", so later code meets just these two words. Spread
  // stays at -1, which keeps it out of the output.
  Figure f{name, unit, better == "higher" ? "higher" : "lower", value, target};
  keep(f);
}

void report(const std::string& name, const Repeated& value, const std::string& unit, double target,
            const std::string& better) {
  Figure f{name, unit, better == "higher" ? "higher" : "lower", value.median, target, value.spreadPercent};
  keep(f);
}

Repeated repeated(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  size_t n = samples.size();
  // An even count averages the middle two: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
  double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  // Samples 8, 10, 12 give (12 - 8) / 10 * 100 = 40%. A zero median would divide by zero, so its
  // spread is 0.
  double spread = median != 0 ? (samples.back() - samples.front()) / median * 100 : 0;
  return {median, spread};
}

Repeated repeatedBlocks(const std::vector<double>& samples, int blocks) {
  // At most n blocks, so each holds at least one sample and the mean never divides by zero.
  // Without samples b is 0 and the result is all zeros.
  size_t n = samples.size(), b = std::min(n, size_t(std::max(blocks, 1)));
  std::vector<double> means;
  for (size_t i = 0; i < b; ++i) {
    // Integer bounds cover every sample once even when n is not a multiple of b: 10 samples in 7
    // blocks start at 0, 1, 2, 4, 5, 7 and 8.
    size_t from = n * i / b, to = n * (i + 1) / b;
    double sum = 0;
    for (size_t k = from; k < to; ++k) sum += samples[k];
    means.push_back(sum / double(to - from));
  }
  return repeated(std::move(means));
}

std::string jsonPath() { return RA_BENCH_JSON; }

bool missedTarget(double value, double target, const std::string& better) {
  // Comparisons with NaN are false, so negating them is what makes a NaN miss; value < target
  // would let it pass.
  return better == "higher" ? !(value >= target) : !(value <= target);
}

bool flush() {
  using Json = nlohmann::json;
  int missed = 0;
  for (const auto& f : figures()) {
    bool miss = missedTarget(f.value, f.target, f.better);
    missed += miss ? 1 : 0;
    std::printf("%s%s: %.4g %s (target %s %g %s)", miss ? "MISSED " : "", f.name.c_str(), f.value,
                f.unit.c_str(), f.better == "lower" ? "<=" : ">=", f.target, f.unit.c_str());
    if (f.spread >= 0) std::printf(" spread %.0f%%", f.spread);
    std::printf("\n");
  }
  Json list = Json::array();
  {
    // The inner scope closes the reader before the same path is opened for writing.
    std::ifstream in(jsonPath());
    if (in) {
      // With exceptions off, malformed JSON yields a discarded value that is not an array, so list
      // stays empty.
      Json old = Json::parse(in, nullptr, false);
      if (old.is_array()) list = old;  // an unreadable file is replaced, not merged
    }
  }
  for (const auto& f : figures()) {
    Json entry = {
        {"name", f.name}, {"value", f.value}, {"unit", f.unit}, {"target", f.target}, {"better", f.better}};
    if (f.spread >= 0) entry["spreadPercent"] = f.spread;
    bool replaced = false;
    // Entries of figures not reported in this run are left as they were. The is_object test comes
    // first because value() throws on other JSON types.
    for (auto& e : list)
      if (e.is_object() && e.value("name", "") == f.name) {
        e = entry;
        replaced = true;
      }
    if (!replaced) list.push_back(entry);
  }
  std::ofstream out(jsonPath());
  out << list.dump(2) << "\n";
  // A failed open also lands here, since writing to a failed stream does nothing and leaves it
  // failed.
  if (!out) {
    std::fprintf(stderr, "bench: cannot write %s\n", jsonPath().c_str());
    return false;
  }
  std::error_code ec;
  std::printf("bench: figures written to %s\n", std::filesystem::weakly_canonical(jsonPath(), ec).c_str());
  // A busy machine misses targets, so this informs rather than fails the run.
  std::printf("bench: %d of %zu figures missed their targets\n", missed, figures().size());
  return true;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace ra::bench
