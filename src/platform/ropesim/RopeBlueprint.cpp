/*
 * Turns an edited Bezier path into evenly spaced rope particles. Edits change the control points
 * and mark them dirty; a flush then reports them to listeners, independently of generation.
 * Generating validates the input, measures the path by chords, and places particles at equal arc
 * lengths with properties taken from the control points on either side. A failed generation leaves
 * the earlier particles and generation count alone, so ropes keep what they have.
 */
#include "platform/ropesim/RopeBlueprint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ra {
namespace {

// Shared by pathLength() and build(), so the length that is validated is measured like the one
// that is divided up.
constexpr int kSamplesPerSegment = 48;
// Checked before build(), which also keeps its conversion of the element count to int in range.
constexpr int kMaxParticles = 100000;

bool finite(float v) { return std::isfinite(v); }

}  // namespace

void RopeBlueprint::clearPath() {
  points_.clear();
  dirty_ = true;
}

void RopeBlueprint::insertControlPoint(int index, const RopeControlPoint& point) {
  if (index < 0 || index > controlPointCount()) index = controlPointCount();
  points_.insert(points_.begin() + index, point);
  dirty_ = true;
}

void RopeBlueprint::setControlPoints(std::vector<RopeControlPoint> points) {
  points_ = std::move(points);
  dirty_ = true;
}

void RopeBlueprint::flushEvents() {
  if (!dirty_) return;
  // Cleared first, so an edit made by a handler marks the path again for the next flush.
  dirty_ = false;
  pathChanged.raise();
}

Vector3 RopeBlueprint::segmentPoint(int segment, float t) const {
  // Cubic Bezier through the point, its out handle, the next point's in handle and the next point.
  const RopeControlPoint& a = points_[size_t(segment)];
  const RopeControlPoint& b = points_[size_t(segment) + 1];
  Vector3 p0 = a.position, p1 = a.position + a.outTangent, p2 = b.position + b.inTangent, p3 = b.position;
  float s = 1 - t;
  return p0 * (s * s * s) + p1 * (3 * s * s * t) + p2 * (3 * s * t * t) + p3 * (t * t * t);
}

Vector3 RopeBlueprint::pathPoint(float u) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0].position;
  int segments = int(points_.size()) - 1;
  u = clampf(u, 0, float(segments));
  // The end of the path belongs to the last segment: with three points, u = 2 gives segment 1 at t
  // = 1.
  int seg = std::min(int(u), segments - 1);
  return segmentPoint(seg, u - float(seg));
}

float RopeBlueprint::pathLength() const {
  float total = 0;
  for (int s = 0; s + 1 < controlPointCount(); ++s) {
    Vector3 prev = segmentPoint(s, 0);
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      Vector3 p = segmentPoint(s, float(i) / kSamplesPerSegment);
      total += (p - prev).length();
      prev = p;
    }
  }
  return total;
}

float RopeBlueprint::restLength() const {
  size_t n = particles_.positions.size();
  return n < 2 ? 0.0f : particles_.spacing * float(n - 1);
}

std::string RopeBlueprint::generationProblem() const {
  if (!finite(resolution) || resolution <= 0) return "resolution must be a positive number";
  if (!finite(thickness) || thickness <= 0) return "thickness must be a positive number";
  if (points_.size() < 2) return "the path needs at least two control points";
  for (size_t i = 0; i < points_.size(); ++i) {
    const RopeControlPoint& p = points_[i];
    std::string where = "control point " + std::to_string(i) + " (\"" + p.name + "\")";
    if (!p.position.isFinite() || !p.inTangent.isFinite() || !p.outTangent.isFinite())
      return where + " has a non-finite position or tangent";
    if (!finite(p.mass) || p.mass <= 0) return where + " needs a positive mass";
    if (!finite(p.thickness) || p.thickness < 0) return where + " needs a thickness of 0 or more";
  }
  float length = pathLength();
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 1e-6f)) return "the path has no length";
  if (length / (resolution * thickness) > kMaxParticles)
    return "the path would need more than " + std::to_string(kMaxParticles) + " particles";
  return {};
}

OperationPtr RopeBlueprint::generate() {
  auto op = std::make_shared<Operation>();
  error_ = generationProblem();
  if (error_.empty()) {
    build();
    ++generation_;
  } else {
    Log::error("rope blueprint \"" + name + "\" not generated: " + error_);
  }
  op->complete();
  return op;
}

void RopeBlueprint::build() {
  // Arc-length table over the whole path, then particles at equal arc-length steps.
  struct Sample {
    float length;
    int segment;
    float t;
    Vector3 p;
  };
  std::vector<Sample> table;
  float total = 0;
  for (int s = 0; s + 1 < controlPointCount(); ++s) {
    // Later segments skip t = 0, which repeats the previous segment's end; two segments give 97
    // samples.
    for (int i = (s == 0 ? 0 : 1); i <= kSamplesPerSegment; ++i) {
      float t = float(i) / kSamplesPerSegment;
      Vector3 p = segmentPoint(s, t);
      if (!table.empty()) total += (p - table.back().p).length();
      table.push_back({total, s, t, p});
    }
  }
  // Rounding up keeps the spacing at or just about resolution × thickness at most: a length of
  // 1.02 at a step of 0.05 gives 21 elements. The small subtraction keeps rounding noise on an
  // exact 20 from adding one.
  int elements = std::max(1, int(std::ceil(total / (resolution * thickness) - 1e-4f)));
  RopeBlueprintParticles out;
  out.spacing = total / float(elements);
  // Distances only grow with k, so j moves forward and the table is walked once.
  size_t j = 0;
  for (int k = 0; k <= elements; ++k) {
    float at = k == elements ? total : out.spacing * float(k);
    while (j + 2 < table.size() && table[j + 1].length < at) ++j;
    const Sample& a = table[j];
    const Sample& b = table[j + 1];
    float span = b.length - a.length;
    float f = span > 0 ? clamp01((at - a.length) / span) : 0.0f;
    int seg = b.segment;
    // A joint is stored as t = 1 of the earlier segment, so when b opens the next one, a counts as
    // t = 0: halfway to b at 1/48 is 1/96, not a value near 1/2.
    float t = (a.segment == b.segment ? a.t : 0.0f) + (b.t - (a.segment == b.segment ? a.t : 0.0f)) * f;
    const RopeControlPoint& c0 = points_[size_t(seg)];
    const RopeControlPoint& c1 = points_[size_t(seg) + 1];
    out.positions.push_back(k == elements ? points_.back().position : Vector3::lerp(a.p, b.p, f));
    out.masses.push_back(lerpf(c0.mass, c1.mass, t));
    out.radii.push_back(thickness * lerpf(c0.thickness, c1.thickness, t));
    // Filters are not blended like the other properties; the control point nearer in t gives its
    // own, and 0.5 takes the later one.
    out.filters.push_back(t < 0.5f ? c0.filter : c1.filter);
    out.colors.push_back(Color::lerp(c0.color, c1.color, t));
  }
  particles_ = std::move(out);
}

}  // namespace ra
