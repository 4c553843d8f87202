/*
 * Generates the built-in shapes and offers the few operations a mesh needs on its own data. A
 * Builder collects vertices and triangles; spheres, capsules and cylinder walls come from rings
 * swept round the y axis, the flat shapes from quads. Smooth normals are worked out once a shape
 * is complete, because they need all vertices that share a position. Finished primitives are then
 * kept in a cache and handed out as shared, read-only meshes.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace ra {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  Mesh mesh;
  uint32_t vertex(Vector3 p, Vector3 n) {
    // The smooth normal starts as the vertex's own normal, until computeSmoothNormals replaces it.
    mesh.vertices.push_back({p, n, n, Color::white()});
    return uint32_t(mesh.vertices.size() - 1);
  }
  // Winds each triangle so that its face normal agrees with its vertex normals; generators then
  // need not care about the order of their corners.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1). If the vertex normals
    // point to -z the dot product is negative, and b and c are swapped.
    const auto& v = mesh.vertices;
    Vector3 face = Vector3::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    if (Vector3::dot(face, n) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
};

// A y-up surface of revolution: rings of (radius, height, normal) swept round the y axis.
struct Ring {
  float radius, y;
  Vector2 normal;  // (radial, y)
};

// Each ring gets segments + 1 vertices, the last repeating the first one's position, so the strip
// closes without wrapping an index. With 24 segments a ring takes 25 vertices, and at(1, 0) is
// base + 25.
void revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  uint32_t base = uint32_t(b.mesh.vertices.size());
  for (const Ring& r : rings)
    for (int j = 0; j <= segments; ++j) {
      float phi = 2 * kPi * float(j) / float(segments);
      float c = std::cos(phi), s = std::sin(phi);
      b.vertex({r.radius * c, r.y, r.radius * s},
               Vector3{r.normal.x * c, r.normal.y, r.normal.x * s}.normalized());
    }
  auto at = [&](size_t i, int j) { return base + uint32_t(i * size_t(segments + 1) + size_t(j)); };
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      // Degenerate triangles at the poles are skipped: they would only cost fill and z-fights.
      if (rings[i].radius > 1e-6f) b.triangle(at(i, j), at(i + 1, j), at(i, j + 1));
      // The first triangle has two corners on ring i and this one has two on ring i + 1, so each
      // is dropped when that ring is a pole. The tolerance is needed because the sine of a float
      // pi is not exactly 0.
      if (rings[i + 1].radius > 1e-6f) b.triangle(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
    }
}

// The rim has its own vertices with a vertical normal, so a cap does not share normals with the
// wall it meets and the edge stays hard.
void disc(Builder& b, float y, float radius, float ny, int segments) {
  uint32_t centre = b.vertex({0, y, 0}, {0, ny, 0});
  uint32_t first = uint32_t(b.mesh.vertices.size());
  for (int j = 0; j <= segments; ++j) {
    float phi = 2 * kPi * float(j) / float(segments);
    b.vertex({radius * std::cos(phi), y, radius * std::sin(phi)}, {0, ny, 0});
  }
  for (int j = 0; j < segments; ++j) b.triangle(centre, first + uint32_t(j), first + uint32_t(j) + 1);
}

Mesh cube() {
  Builder b;
  const std::array<Vector3, 6> normals{Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                       {0, -1, 0},       {0, 0, 1},  {0, 0, -1}};
  for (Vector3 n : normals) {
    // u must not be parallel to n, or the cross product below would be zero; hence the x axis for
    // the top and bottom faces and the y axis for the rest.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 v = Vector3::cross(n, u);
    Vector3 c = n * 0.5f;
    uint32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n), i1 = b.vertex(c + u * 0.5f - v * 0.5f, n);
    uint32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n), i3 = b.vertex(c - u * 0.5f + v * 0.5f, n);
    b.quad(i0, i1, i2, i3);
  }
  // A member of a local is not moved implicitly on return, so without std::move the mesh would be
  // copied.
  return std::move(b.mesh);
}

Mesh sphere() {
  Builder b;
  std::vector<Ring> rings;
  const int stacks = 16;
  for (int i = 0; i <= stacks; ++i) {
    float th = kPi * float(i) / float(stacks);
    rings.push_back({0.5f * std::sin(th), 0.5f * std::cos(th), {std::sin(th), std::cos(th)}});
  }
  revolve(b, rings, 24);
  return std::move(b.mesh);
}

Mesh capsule() {
  Builder b;
  std::vector<Ring> rings;
  const int cap = 8;
  for (int i = 0; i <= cap; ++i) {  // top hemisphere, from the pole down to the equator
    float th = 0.5f * kPi * float(i) / float(cap);
    rings.push_back({0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th), {std::sin(th), std::cos(th)}});
  }
  // This starts with a second equator ring, at y = -0.5. Joined to the last ring above, at y =
  // 0.5, it forms the straight wall.
  for (int i = 0; i <= cap; ++i) {
    float th = 0.5f * kPi + 0.5f * kPi * float(i) / float(cap);
    rings.push_back({0.5f * std::sin(th), -0.5f + 0.5f * std::cos(th), {std::sin(th), std::cos(th)}});
  }
  revolve(b, rings, 24);
  return std::move(b.mesh);
}

Mesh cylinder() {
  Builder b;
  revolve(b, {{0.5f, 1, {1, 0}}, {0.5f, -1, {1, 0}}}, 24);
  disc(b, 1, 0.5f, 1, 24);
  disc(b, -1, 0.5f, -1, 24);
  return std::move(b.mesh);
}

Mesh grid(float size, int cells, Vector3 normal) {
  Builder b;
  Vector3 u = std::fabs(normal.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{1, 0, 0};
  Vector3 v = std::fabs(normal.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  uint32_t base = uint32_t(b.mesh.vertices.size());
  // Corners are shared between cells: 10 cells a side give 11 x 11 = 121 vertices and 200
  // triangles.
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      float s = (float(i) / float(cells) - 0.5f) * size, t = (float(j) / float(cells) - 0.5f) * size;
      b.vertex(u * s + v * t, normal);
    }
  auto at = [&](int i, int j) { return base + uint32_t(i * (cells + 1) + j); };
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return std::move(b.mesh);
}

std::shared_ptr<const Mesh> make(PrimitiveMesh kind) {
  Mesh m;
  switch (kind) {
    case PrimitiveMesh::Cube:
      m = cube();
      break;
    case PrimitiveMesh::Sphere:
      m = sphere();
      break;
    case PrimitiveMesh::Capsule:
      m = capsule();
      break;
    case PrimitiveMesh::Cylinder:
      m = cylinder();
      break;
    // The plane is split into cells so per-vertex lighting and fog stay smooth across it.
    case PrimitiveMesh::Plane:
      m = grid(10, 10, {0, 1, 0});
      break;
    case PrimitiveMesh::Quad:
      m = grid(1, 1, {0, 0, -1});
      break;
    case PrimitiveMesh::Custom:
      return nullptr;
  }
  m.computeSmoothNormals();
  return std::make_shared<const Mesh>(std::move(m));
}

constexpr std::array<std::string_view, 7> kNames{"Cube",  "Sphere", "Capsule", "Cylinder",
                                                 "Plane", "Quad",   "Custom"};

}  // namespace

std::string_view primitiveName(PrimitiveMesh p) { return kNames[size_t(p)]; }

std::optional<PrimitiveMesh> primitiveFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return PrimitiveMesh(i);
  return std::nullopt;
}

void Mesh::computeSmoothNormals() {
  // Positions are quantised so that corners built separately by the generators still meet.
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  // Sums first, then normalises, so the result does not depend on vertex order. A cube corner at
  // (0.5, 0.5, 0.5) has three vertices whose normals add up to (1, 1, 1), giving about 0.577 on
  // each axis. Normals that cancel out leave the vertex its own normal.
  std::map<std::tuple<long, long, long>, Vector3> sums;
  for (const Vertex& v : vertices) sums[key(v.position)] += v.normal;
  for (Vertex& v : vertices) {
    Vector3 n = sums[key(v.position)].normalized();
    v.smoothNormal = n.sqrLength() > 0 ? n : v.normal;
  }
}

void Mesh::bounds(Vector3& min, Vector3& max) const {
  if (vertices.empty()) {
    min = max = Vector3::zero();
    return;
  }
  min = max = vertices[0].position;
  for (const Vertex& v : vertices) {
    min = Vector3::min(min, v.position);
    max = Vector3::max(max, v.position);
  }
}

// The winding is taken as given and sets the normal's direction. The version is not raised, so the
// caller follows its edits with markChanged().
void Mesh::addTriangle(Vector3 a, Vector3 b, Vector3 c) {
  Vector3 n = Vector3::cross(b - a, c - a).normalized();
  uint32_t base = uint32_t(vertices.size());
  for (Vector3 p : {a, b, c}) vertices.push_back({p, n, n, Color::white()});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveMesh kind) {
  static std::array<std::shared_ptr<const Mesh>, 7> cache;
  auto& slot = cache[size_t(kind)];
  // Custom yields null, so its slot stays empty; the other kinds are built on first request and
  // kept until the program ends.
  if (!slot) slot = make(kind);
  return slot;
}

}  // namespace ra
