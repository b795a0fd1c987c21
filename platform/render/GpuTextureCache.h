#pragma once
// The GPU copies of textures, keyed by Texture2D::id(): uploaded on first use and again
// after a change, freed once the texture itself is gone. Also holds the neutral 1×1
// textures that stand in for missing ones. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture2D;

class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  /// The GL texture for `texture`, uploaded if needed; `fallback` when it is null or has no pixels.
  unsigned Get(const std::shared_ptr<const Texture2D>& texture, unsigned fallback);
  unsigned white() const { return white_; }
  /// Black, for missing emission maps.
  unsigned black() const { return black_; }
  /// A flat tangent-space normal (0, 0, 1), for missing normal maps.
  unsigned flatNormal() const { return flatNormal_; }
  /// Frees the copies of textures that no longer exist.
  void ReleaseUnused();

 private:
  struct GpuTexture {
    unsigned name = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Texture2D> source;
  };
  void Refresh(const std::shared_ptr<const Texture2D>& texture, GpuTexture& gpu) const;

  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  /// The anisotropy trilinear textures are sampled with (1 where the GL offers none).
  float anisotropy_ = 1;
  unsigned white_ = 0;
  unsigned flatNormal_ = 0;
  unsigned black_ = 0;
};

}  // namespace engine
