/*
 * Collects clipped quads into shared vertex and index arrays and groups them into runs that use
 * one texture. Quads keep the order in which they were added, which is also their drawing order.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace engine {

std::uint32_t PackColor(const Color& color) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5, then 128.
  auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

void UiMesh::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void UiMesh::AddQuad(const UiRect& rect, const UiRect& uv, const Color& color,
                     const std::shared_ptr<const Texture2D>& texture, const UiRect& clip) {
  const UiRect shown = rect.Intersect(clip);
  // Past this test the rectangle has a positive width and height, so the divisions below never
  // meet zero.
  if (shown.empty() || color.a <= 0) return;
  // Clipping moves the corners; the texture coordinates follow proportionally.
  const Vector2 size = rect.size();
  // For a rectangle from 0 to 100 clipped at 25, low is 0.25 and the texture starts a quarter of
  // the way in.
  const Vector2 low = (shown.min - rect.min) / size;
  const Vector2 high = (shown.max - rect.min) / size;
  const Vector2 uvLow = glm::mix(uv.min, uv.max, low);
  const Vector2 uvHigh = glm::mix(uv.min, uv.max, high);

  const auto base = std::uint32_t(vertices_.size());
  const std::uint32_t packed = PackColor(color);
  vertices_.push_back({shown.min, uvLow, packed});
  vertices_.push_back({{shown.max.x, shown.min.y}, {uvHigh.x, uvLow.y}, packed});
  vertices_.push_back({shown.max, uvHigh, packed});
  vertices_.push_back({{shown.min.x, shown.max.y}, {uvLow.x, uvHigh.y}, packed});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);

  // Only the last batch may be extended, because joining an earlier one would change what covers
  // what: textures A, B, A make three batches. The six indices are already stored, hence the step
  // back by 6.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back({texture, std::uint32_t(indices_.size() - 6), 0});
  }
  batches_.back().indexCount += 6;
}

}  // namespace engine
