/*
 * Builds a two-part card mesh once, in Awake, from the values Configure has read before it. Build
 * traces an outer and an inner rounded outline with the same number of points, so the frame can be
 * stitched between them index by index and the face fanned out from a centre vertex.
 */
#include "game/browser/CardMesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

// Nine points per corner give 36 per outline and, with the centre, 73 vertices.
constexpr int kCornerSegments = 8;
constexpr float kHalfPi = 1.5707963f;

/// Points of a rounded rectangle centred on the origin, clockwise as seen from −z.
std::vector<engine::Vector2> RoundedOutline(const engine::Vector2& half, float radius) {
  const engine::Vector2 centres[] = {
      {-half.x + radius, -half.y + radius}, {-half.x + radius, half.y - radius},
      {half.x - radius, half.y - radius},   {half.x - radius, -half.y + radius}};
  std::vector<engine::Vector2> points;
  for (int corner = 0; corner < 4; ++corner) {
    // The bottom-left arc starts pointing down; each corner turns a quarter further clockwise.
    const float start = 3 * kHalfPi - float(corner) * kHalfPi;
    // Both ends of the arc are included, so the straight edges come from joining neighbouring
    // corners. With radius 0 the nine points coincide, but the count stays equal for both
    // outlines.
    for (int s = 0; s <= kCornerSegments; ++s) {
      const float a = start - kHalfPi * float(s) / float(kCornerSegments);
      points.push_back(centres[corner] + engine::Vector2(std::cos(a), std::sin(a)) * radius);
    }
  }
  return points;
}

}  // namespace

void CardMesh::Configure(const engine::ComponentSettings& settings) {
  size = settings.GetVector2("size", size);
  border = settings.GetFloat("border", border);
  radius = settings.GetFloat("radius", radius);
}

void CardMesh::Awake() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) throw std::runtime_error("'" + gameObject().Path() + "' has no mesh renderer for its card");
  renderer->SetSharedMesh(Build(size, border, radius));
}

std::shared_ptr<engine::Mesh> CardMesh::Build(const engine::Vector2& size, float border, float radius) {
  const engine::Vector2 half = size * 0.5f;
  // The radius is limited to half the shorter side. The defaults give arcs of 0.04 and 0.02 around
  // the same centres, which keeps the rim equally wide through the corners.
  const float outerRadius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const float innerRadius = std::max(outerRadius - border, 0.0f);
  const engine::Vector2 innerHalf = half - engine::Vector2(border);
  const std::vector<engine::Vector2> outer = RoundedOutline(half, outerRadius);
  const std::vector<engine::Vector2> inner = RoundedOutline(innerHalf, innerRadius);
  const auto n = std::uint32_t(outer.size());

  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  const auto add = [&](const engine::Vector2& p) {
    vertices.emplace_back(p.x, p.y, 0);
    // Coordinates are measured against the inner rectangle, so rim points fall slightly outside
    // 0..1: with the defaults, x = -0.2 gives about -0.056.
    uv.push_back((p + innerHalf) / (innerHalf * 2.0f));
  };
  for (const auto& p : outer) add(p);
  for (const auto& p : inner) add(p);
  add({0, 0});
  const std::uint32_t centre = 2 * n;

  std::vector<std::uint32_t> frame;
  std::vector<std::uint32_t> face;
  for (std::uint32_t i = 0; i < n; ++i) {
    // The modulo closes the ring by joining point 35 to point 0.
    const std::uint32_t j = (i + 1) % n;
    // Outline points run clockwise, so (outer i, outer j, inner i) is clockwise too.
    frame.insert(frame.end(), {i, j, n + i, j, n + j, n + i});
    face.insert(face.end(), {centre, n + i, n + j});
  }

  auto mesh = std::make_shared<engine::Mesh>("Card");
  // Taken before the vertices are moved away, since the normals and tangents need the same count.
  const std::size_t count = vertices.size();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uv));
  mesh->SetNormals(std::vector<engine::Vector3>(count, {0, 0, -1}));
  mesh->SetTangents(std::vector<engine::Vector4>(count, {1, 0, 0, 1}));
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles(std::move(frame), 0);
  mesh->SetTriangles(std::move(face), 1);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace game
