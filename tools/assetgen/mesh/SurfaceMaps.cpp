/*
 * Bakes surface detail into images. NormalMapFromHeight turns the slopes of a height function into
 * normals; occlusion takes two steps, VertexOcclusion giving one value per mesh vertex and
 * AmbientOcclusionMap spreading those values over the UV square. Pass both steps the same
 * triangleCount, and fill the mesh's normals beforehand, plus its tangents when a body is given.
 */
#include "mesh/SurfaceMaps.h"

#include <algorithm>
#include <cmath>

#include "mesh/UvRaster.h"

namespace assetgen {

namespace {

std::uint8_t ToByte(float value) { return std::uint8_t(std::clamp(std::lround(value * 255.0f), 0l, 255l)); }

float BodyOcclusion(const glm::vec3& p, const glm::vec3& n, const glm::vec4& tangent, const DistanceField& body) {
  const glm::vec3 t(tangent);
  // The handedness in tangent.w can be ignored because both b and -b are probed.
  const glm::vec3 b = glm::cross(n, t);
  const glm::vec3 directions[5] = {n, glm::normalize(n + 0.7f * t), glm::normalize(n - 0.7f * t),
                                   glm::normalize(n + 0.7f * b), glm::normalize(n - 0.7f * b)};
  float occlusion = 0.0f;
  for (const glm::vec3& direction : directions) {
    float weight = 1.0f;
    for (float reach : {0.01f, 0.025f, 0.05f, 0.09f}) {
      // Where the body is at least reach away the probe adds nothing; at reach 0.05 with the body
      // 0.02 away it adds 0.6 of its weight.
      occlusion += weight * std::max(0.0f, reach - body(p + direction * reach)) / reach;
      weight *= 0.6f;
    }
  }
  return std::clamp(1.0f - occlusion / 5.0f * 0.7f, 0.3f, 1.0f);
}

}  // namespace

Image NormalMapFromHeight(const HeightField& height, float uvPerMetre, int size) {
  Image image(size, size, 3);
  const float texel = 1.0f / float(size);
  const float metresPerTexel = texel / uvPerMetre;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 uv((x + 0.5f) * texel, (y + 0.5f) * texel);
      // Central difference across two texels, as metres of height per metre of cloth. Border
      // texels sample half a texel outside the 0 to 1 square, so height must accept such points.
      const float du = (height(uv + glm::vec2(texel, 0)) - height(uv - glm::vec2(texel, 0))) / (2 * metresPerTexel);
      const float dv = (height(uv + glm::vec2(0, texel)) - height(uv - glm::vec2(0, texel))) / (2 * metresPerTexel);
      // Green follows the bitangent, which points up the image (towards -v).
      const glm::vec3 n = glm::normalize(glm::vec3(-du, dv, 1.0f));
      std::uint8_t* out = image.At(x, y);
      out[0] = ToByte(n.x * 0.5f + 0.5f);
      out[1] = ToByte(n.y * 0.5f + 0.5f);
      out[2] = ToByte(n.z * 0.5f + 0.5f);
    }
  }
  return image;
}

std::vector<float> VertexOcclusion(const Mesh& mesh, std::size_t triangleCount, const DistanceField* body) {
  // Hollows: how far the neighbours' mean lies above the vertex, against edge length.
  std::vector<glm::vec3> neighbourSum(mesh.VertexCount(), glm::vec3(0.0f));
  std::vector<float> edgeSum(mesh.VertexCount(), 0.0f);
  std::vector<int> count(mesh.VertexCount(), 0);
  for (std::size_t t = 0; t < triangleCount; ++t) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t a = mesh.indices[t * 3 + k], b = mesh.indices[t * 3 + (k + 1) % 3];
      // An edge shared by two triangles is added twice, but to the sums and to count alike, so the
      // means remain valid.
      for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        neighbourSum[from] += mesh.positions[to];
        edgeSum[from] += glm::distance(mesh.positions[from], mesh.positions[to]);
        ++count[from];
      }
    }
  }
  std::vector<float> occlusion(mesh.VertexCount(), 1.0f);
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    if (count[i] == 0) continue;
    const glm::vec3 mean = neighbourSum[i] / float(count[i]);
    // Dividing by the mean edge length removes the scale of the tessellation: neighbours averaging
    // 1 mm above the vertex on 10 mm edges give 0.1, hence a value of 0.75.
    const float hollow = glm::dot(mean - mesh.positions[i], mesh.normals[i]) / (edgeSum[i] / float(count[i]));
    float value = std::clamp(1.0f - 2.5f * hollow, 0.55f, 1.0f);
    if (body) value *= BodyOcclusion(mesh.positions[i], mesh.normals[i], mesh.tangents[i], *body);
    occlusion[i] = value;
  }
  return occlusion;
}

Image AmbientOcclusionMap(const Mesh& mesh, const std::vector<float>& vertexOcclusion,
                          std::size_t triangleCount, int size) {
  UvRaster raster(size, size);
  raster.Draw(mesh, vertexOcclusion, triangleCount);
  raster.Dilate(6, 1.0f);
  Image image(size, size, 1);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image.At(x, y)[0] = ToByte(raster.At(x, y));
  }
  return image;
}

}  // namespace assetgen
