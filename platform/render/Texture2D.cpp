/*
 * Holds an image with its sampling modes and raises a version number on changes, by which
 * renderers notice that they must upload again.
 */
#include "platform/render/Texture2D.h"

#include <atomic>
#include <utility>

namespace engine {

Texture2D::Texture2D(Image image, TextureColorSpace colorSpace, bool mipmaps)
    : image_(std::move(image)), colorSpace_(colorSpace), mipmaps_(mipmaps) {}

void Texture2D::SetImage(Image image) {
  image_ = std::move(image);
  pixelsDropped_ = false;
  Changed();
}

void Texture2D::SwapImage(Image& image) {
  std::swap(image_, image);
  pixelsDropped_ = false;
  Changed();
}

void Texture2D::Uploaded() const {
  if (!dropPixelsOnUpload_ || pixelsDropped_) return;
  // The version stays as it is: raising it would ask for another upload, now without pixels.
  image_.pixels = {};
  pixelsDropped_ = true;
}

void Texture2D::SetWrapMode(TextureWrapMode mode) {
  wrapMode_ = mode;
  Changed();
}

void Texture2D::SetFilterMode(FilterMode mode) {
  filterMode_ = mode;
  Changed();
}

std::uint64_t Texture2D::NextId() {
  // Atomic, so textures made on different threads still get different ids.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace engine
