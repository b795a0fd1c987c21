/*
 * Checks a finished mesh and throws on the first violation, with a message that names the asset.
 * ValidateMesh goes from triangles to UVs to skin, and finally compares the vertices with the
 * body's distance field if one is given. The mesh is never altered.
 */
#include "mesh/MeshValidation.h"

#include <cmath>

#include <fmt/format.h>

#include "common/Generator.h"

namespace assetgen {

namespace {

constexpr float kMinTriangleArea = 1e-13f;  // square metres; the smallest gem facet is far above
constexpr float kWeightTolerance = 1e-4f;

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void CheckTriangles(const std::string& asset, const Mesh& mesh) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) throw AssetError(asset + ": no complete triangle list");
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const std::uint32_t a = mesh.indices[t * 3], b = mesh.indices[t * 3 + 1], c = mesh.indices[t * 3 + 2];
    // Has to come before the area computation, which reads positions through these indices.
    if (a >= mesh.VertexCount() || b >= mesh.VertexCount() || c >= mesh.VertexCount()) {
      throw AssetError(fmt::format("{}: triangle {} names a vertex that does not exist", asset, t));
    }
    const float area = 0.5f * glm::length(glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]));
    // Written as a negated comparison so that a NaN area, caused by NaN positions, is rejected
    // too.
    if (a == b || b == c || a == c || !(area >= kMinTriangleArea)) {
      throw AssetError(fmt::format("{}: degenerate triangle {} (area {:.3g})", asset, t, area));
    }
  }
}

void CheckUvs(const std::string& asset, const Mesh& mesh) {
  if (mesh.uvs.size() != mesh.VertexCount()) {
    throw AssetError(fmt::format("{}: missing UVs ({} for {} vertices)", asset, mesh.uvs.size(), mesh.VertexCount()));
  }
  for (std::size_t i = 0; i < mesh.uvs.size(); ++i) {
    if (!Finite(mesh.uvs[i])) throw AssetError(fmt::format("{}: vertex {} has no valid UV", asset, i));
  }
}

void CheckSkin(const std::string& asset, const Mesh& mesh) {
  // A mesh without joints counts as unskinned and passes.
  if (!mesh.IsSkinned()) return;
  if (mesh.joints.size() != mesh.VertexCount() || mesh.weights.size() != mesh.VertexCount()) {
    throw AssetError(asset + ": skin attributes do not cover every vertex");
  }
  for (std::size_t i = 0; i < mesh.weights.size(); ++i) {
    const glm::vec4& w = mesh.weights[i];
    const float sum = w.x + w.y + w.z + w.w;
    // The sign needs its own test because weights such as 1.2 and -0.2 still sum to one. A sum of
    // 0.9998 already exceeds the tolerance.
    if (std::abs(sum - 1.0f) > kWeightTolerance || glm::any(glm::lessThan(w, glm::vec4(0.0f)))) {
      throw AssetError(fmt::format("{}: skin weights of vertex {} are not normalised (sum {:.4f})", asset, i, sum));
    }
  }
}

// Visits every vertex before throwing, so the message can give the full count and the greatest
// depth. Distances are negative inside: -0.0005 is tolerated, while -0.0025 is reported as 2.5 mm.
void CheckClearOfBody(const std::string& asset, const Mesh& mesh, const DistanceField& body) {
  std::size_t inside = 0;
  float deepest = 0.0f;
  for (const glm::vec3& p : mesh.positions) {
    const float d = body(p);
    if (d < -kPokeThroughTolerance) ++inside;
    deepest = std::min(deepest, d);
  }
  if (inside > 0) {
    throw AssetError(fmt::format("{}: {} vertices poke through the body (deepest {:.1f} mm)", asset, inside, -deepest * 1000.0f));
  }
}

}  // namespace

void ValidateMesh(const std::string& asset, const Mesh& mesh, const DistanceField* body) {
  CheckTriangles(asset, mesh);
  CheckUvs(asset, mesh);
  CheckSkin(asset, mesh);
  if (body) CheckClearOfBody(asset, mesh, *body);
}

}  // namespace assetgen
