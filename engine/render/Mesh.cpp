/*
 * Builds the built-in meshes from three generators that append to one mesh: Lathe turns a profile
 * into a round side, Disc caps it and Grid lays flat cells. Make picks the generators for a shape,
 * and Builtin keeps one finished set per level of detail for all callers. Each generator numbers
 * its triangles from the vertex count it finds, so parts can be joined, and orders them to face
 * along the normals.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Round shapes: slices around, and steps over a half circle (a sphere) or a
// quarter (each end of a capsule).
struct Detail {
  int slices, sphereSteps, capSteps;
};
constexpr Detail kFull{24, 16, 8};
constexpr Detail kLow{10, 6, 3};

struct ProfilePoint {
  // The normal is split like the position, into a part away from the y axis and a part along it.
  float radius, y, normalRadius, normalY;
};

uint32_t Index(size_t i) { return static_cast<uint32_t>(i); }

// Turns a profile (bottom to top) about the y axis.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int slices) {
  size_t base = m.vertices.size();
  size_t rows = profile.size();
  // The first and last slice share a position but have texture x 0 and 1, so the picture does not
  // run backwards across the last cell. The profile needs at least two rows, since texture y
  // divides by rows - 1.
  for (size_t k = 0; k < rows; ++k)
    for (int s = 0; s <= slices; ++s) {
      float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(slices);
      const ProfilePoint& p = profile[k];
      m.vertices.push_back({p.radius * std::cos(a), p.y, p.radius * std::sin(a)});
      m.normals.push_back(Vector3{p.normalRadius * std::cos(a), p.normalY, p.normalRadius * std::sin(a)}.normalized());
      m.uv.push_back({static_cast<float>(s) / static_cast<float>(slices),
                      static_cast<float>(k) / static_cast<float>(rows - 1)});
    }
  size_t ring = static_cast<size_t>(slices) + 1;
  for (size_t k = 0; k + 1 < rows; ++k)
    for (size_t s = 0; s < static_cast<size_t>(slices); ++s) {
      // With 24 slices a ring holds 25 vertices, so c, one row above a, is a + 25.
      size_t a = base + k * ring + s, b = a + 1, c = a + ring, d = c + 1;
      m.triangles.insert(m.triangles.end(), {Index(a), Index(c), Index(b), Index(b), Index(c), Index(d)});
    }
}

void Disc(Mesh& m, float y, float radius, bool up, int slices) {
  size_t centre = m.vertices.size();
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  m.vertices.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= slices; ++s) {
    float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(slices);
    m.vertices.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back(n);
    m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (size_t s = 0; s < static_cast<size_t>(slices); ++s) {
    size_t p = centre + 1 + s, q = p + 1;
    // Going from p to q turns from +x towards +z, whose cross product points down, so the upper
    // disc swaps them to face up.
    if (up)
      m.triangles.insert(m.triangles.end(), {Index(centre), Index(q), Index(p)});
    else
      m.triangles.insert(m.triangles.end(), {Index(centre), Index(p), Index(q)});
  }
}

// A flat grid of cells on the plane through `origin` spanned by u and v,
// facing cross(u, v). A picture on it stands upright with u as its up: its
// x runs along v, its y along u.
void Grid(Mesh& m, Vector3 origin, Vector3 u, Vector3 v, int cells) {
  size_t base = m.vertices.size();
  Vector3 n = Vector3::Cross(u, v).normalized();
  float step = 1.0f / static_cast<float>(cells);
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float fi = static_cast<float>(i) * step, fj = static_cast<float>(j) * step;
      m.vertices.push_back(origin + u * fi + v * fj);
      m.normals.push_back(n);
      m.uv.push_back({fj, fi});
    }
  size_t row = static_cast<size_t>(cells) + 1;
  for (size_t j = 0; j < static_cast<size_t>(cells); ++j)
    for (size_t i = 0; i < static_cast<size_t>(cells); ++i) {
      size_t a = base + j * row + i, b = a + 1, d = a + row, c = d + 1;
      m.triangles.insert(m.triangles.end(), {Index(a), Index(b), Index(c), Index(a), Index(c), Index(d)});
    }
}

// Angles are measured from the horizontal: -half is the bottom pole, 0 the equator and half the
// top, so a rising range gives the bottom-to-top order Lathe expects.
std::vector<ProfilePoint> Arc(float centreY, float radius, float from, float to, int steps) {
  std::vector<ProfilePoint> out;
  for (int k = 0; k <= steps; ++k) {
    float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
    out.push_back({radius * std::cos(a), centreY + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  return out;
}

std::shared_ptr<Mesh> Make(PrimitiveType type, const Detail& d) {
  auto m = std::make_shared<Mesh>();
  const float half = Mathf::PI / 2;
  switch (type) {
    case PrimitiveType::Sphere:
      m->name = "Sphere";
      Lathe(*m, Arc(0, 0.5f, -half, half, d.sphereSteps), d.slices);
      break;
    case PrimitiveType::Capsule: {
      m->name = "Capsule";
      // The equator comes twice, at y = -0.5 and y = 0.5, and Lathe's band between these two rows
      // is the straight side. Full detail gives 9 + 9 rows, so 17 bands.
      auto profile = Arc(-0.5f, 0.5f, -half, 0, d.capSteps);
      auto top = Arc(0.5f, 0.5f, 0, half, d.capSteps);
      profile.insert(profile.end(), top.begin(), top.end());
      Lathe(*m, profile, d.slices);
      break;
    }
    case PrimitiveType::Cylinder:
      m->name = "Cylinder";
      Lathe(*m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, d.slices);
      // The caps bring their own rim vertices, because their normals point along y while the
      // side's point outward.
      Disc(*m, 1, 0.5f, true, d.slices);
      Disc(*m, -1, 0.5f, false, d.slices);
      break;
    case PrimitiveType::Cube: {
      m->name = "Cube";
      const std::array<Vector3, 6> normals = {Vector3::right(), Vector3::left(), Vector3::up(),
                                              Vector3::down(), Vector3::forward(), Vector3::back()};
      for (Vector3 n : normals) {
        // u must not be parallel to n, or the cross product would vanish. For n = (1, 0, 0), u is
        // up and v is (0, 0, 1), so the grid starts at (0.5, -0.5, -0.5) and cross(u, v) gives n
        // back.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 v = Vector3::Cross(n, u);
        Grid(*m, n * 0.5f - u * 0.5f - v * 0.5f, u, v, 1);
      }
      break;
    }
    case PrimitiveType::Plane:
      m->name = "Plane";
      Grid(*m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, 10);
      break;
    case PrimitiveType::Quad:
      m->name = "Quad";
      Grid(*m, {-0.5f, -0.5f, 0}, {0, 1, 0}, {1, 0, 0}, 1);
      break;
  }
  return m;
}

}  // namespace

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vector3 lo = vertices[0], hi = vertices[0];
  for (Vector3 v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  return Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<const Mesh> Mesh::Builtin(PrimitiveType type, MeshDetail detail) {
  using Set = std::array<std::shared_ptr<const Mesh>, 6>;
  auto make = [](const Detail& d) {
    return Set{Make(PrimitiveType::Sphere, d), Make(PrimitiveType::Capsule, d), Make(PrimitiveType::Cylinder, d),
               Make(PrimitiveType::Cube, d),   Make(PrimitiveType::Plane, d),   Make(PrimitiveType::Quad, d)};
  };
  // Both sets are built on the first call, whichever detail it asks for, and then shared.
  static const Set full = make(kFull), low = make(kLow);
  // The enum value is the index, so the order in Set must match PrimitiveType.
  return (detail == MeshDetail::Low ? low : full)[static_cast<size_t>(type)];
}

}  // namespace engine
