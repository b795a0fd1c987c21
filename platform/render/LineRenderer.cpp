/*
 * Builds the mesh of a polyline's band on demand and keeps it. Changes to points or width only
 * mark the band dirty; the next drawnMesh call rebuilds it into the same Mesh object, so several
 * edits cost one rebuild. The choice of space affects drawMatrix alone, not the mesh.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/ComponentSettings.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
namespace {

constexpr const char* kLineShader = "Line";

std::vector<Vector3> ReadPoints(const nlohmann::json& list) {
  std::vector<Vector3> points;
  if (!list.is_array()) return points;
  for (const auto& p : list) {
    // Entries that are not three-element arrays are skipped, so the result can be shorter than the
    // list.
    if (p.is_array() && p.size() == 3) points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  }
  return points;
}

}  // namespace

LineRenderer::LineRenderer() { SetSharedMaterial(std::make_shared<Material>(kLineShader)); }

// The band is deliberately not copied: a shared mesh would be overwritten by whichever renderer
// rebuilt last. The copy starts dirty and builds its own.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Renderer(other), positions_(other.positions_), width_(other.width_), useWorldSpace_(other.useWorldSpace_) {}

void LineRenderer::SetPositionCount(int count) {
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  positions_.resize(std::size_t(std::max(count, 0)), Vector3(0));
  Changed();
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[std::size_t(index)] : Vector3(0);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[std::size_t(index)] = position;
  Changed();
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
  positions_ = std::move(positions);
  Changed();
}

void LineRenderer::SetWidth(float width) {
  width_ = width;
  Changed();
}

Matrix4x4 LineRenderer::drawMatrix() const {
  return useWorldSpace_ ? Matrix4x4(1) : transform().localToWorldMatrix();
}

// Each point becomes two vertices on the centre line; the tangent carries the direction
// along the line and uv2.x which edge (-1 or +1) the vertex is widened towards.
std::shared_ptr<const Mesh> LineRenderer::drawnMesh() const {
  // A single point has no direction and would divide by n - 1 = 0 below. Checked before the cache,
  // so a line cut to one point does not return its old band.
  if (positions_.size() < 2) return nullptr;
  if (!dirty_ && band_) return band_;
  const std::size_t n = positions_.size();
  std::vector<Vector3> vertices;
  std::vector<Vector4> tangents;
  std::vector<Vector2> uv, edges;
  std::vector<std::uint32_t> triangles;
  for (std::size_t i = 0; i < n; ++i) {
    // Runs from the previous to the next point, one-sided at the ends, and is not normalised. For
    // (0,0,0), (1,0,0), (1,1,0) the middle point gets (1,1,0), the last (0,1,0).
    const Vector3 along = positions_[std::min(i + 1, n - 1)] - positions_[i > 0 ? i - 1 : 0];
    // Spaced by point index, not by length: three points get 0, 0.5 and 1.
    const float t = float(i) / float(n - 1);
    for (float edge : {-1.0f, 1.0f}) {
      vertices.push_back(positions_[i]);
      tangents.emplace_back(along, width_ * 0.5f);
      uv.emplace_back(t, edge < 0 ? 0.0f : 1.0f);
      edges.emplace_back(edge, 0.0f);
    }
    if (i + 1 == n) continue;
    const auto a = std::uint32_t(2 * i);
    // Two triangles join this point's pair of vertices to the next pair. For i = 1, a is 2 and
    // they are 2, 3, 5 and 2, 5, 4.
    triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  if (!band_) band_ = std::make_shared<Mesh>("Line");
  band_->SetVertices(std::move(vertices));
  band_->SetTangents(std::move(tangents));
  band_->SetUV(std::move(uv));
  band_->SetUV2(std::move(edges));
  band_->SetTriangles(std::move(triangles), 0);
  dirty_ = false;
  return band_;
}

void LineRenderer::Configure(const ComponentSettings& settings) {
  Renderer::Configure(settings);
  if (settings.Has("positions")) SetPositions(ReadPoints(settings.json().at("positions")));
  SetWidth(settings.GetFloat("width", width_));
  // Needs no Changed(), since drawMatrix reads the flag on each call.
  useWorldSpace_ = settings.GetBool("useWorldSpace", useWorldSpace_);
}

}  // namespace engine
