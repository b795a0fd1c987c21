#pragma once
// The batched quads of one canvas for a frame: vertices in screen pixels, triangles, and
// draw batches that each use one texture. The buffers keep their capacity between frames.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Texture2D;

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  std::uint32_t color;  // RGBA8, red in the lowest byte
};

struct UiBatch {
  std::shared_ptr<const Texture2D> texture;
  std::uint32_t firstIndex;
  std::uint32_t indexCount;
};

class UiMesh {
 public:
  void Clear();
  /// Adds a textured quad clipped to `clip`; the texture coordinates are clipped with it.
  void AddQuad(const UiRect& rect, const UiRect& uv, const Color& color,
               const std::shared_ptr<const Texture2D>& texture, const UiRect& clip);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  std::size_t quadCount() const { return vertices_.size() / 4; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiBatch> batches_;
};

/// Packs a colour into RGBA8.
std::uint32_t PackColor(const Color& color);

}  // namespace engine
