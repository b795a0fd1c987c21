#pragma once
// A 2D texture on the CPU: RGBA8 pixels, colour space, sampling modes. Renderers upload
// it when first drawn and again after each change (version()); no GPU state lives here.
// Texture coordinate (0, 0) is the bottom-left of the image.

#include <cstdint>
#include <string>

#include "platform/storage/Image.h"

namespace engine {

/// sRGB for colour pictures (decoded to linear when sampled), Linear for data (normal maps).
enum class TextureColorSpace { Srgb, Linear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture2D {
 public:
  explicit Texture2D(Image image, TextureColorSpace colorSpace = TextureColorSpace::Srgb, bool mipmaps = true);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  /// The pixels; none (width and height kept) once dropped after upload, see below.
  const Image& image() const { return image_; }
  void SetImage(Image image);
  /// Takes the pixels of `image` and hands the previous ones back in it, so a producer
  /// that repaints the texture often reuses one buffer instead of allocating anew.
  void SwapImage(Image& image);

  /// For textures that are only drawn by the 3D renderer (never read back, never drawn by
  /// the interface): its first upload drops the CPU pixels, as the GPU copy is all that is
  /// used. Setting a new image brings pixels (and the upload) back.
  void DropPixelsOnUpload() { dropPixelsOnUpload_ = true; }
  bool pixelsDropped() const { return pixelsDropped_; }
  /// Called by a renderer once the pixels are on the GPU.
  void Uploaded() const;

  TextureColorSpace colorSpace() const { return colorSpace_; }
  bool mipmaps() const { return mipmaps_; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode);
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);

  std::uint64_t version() const { return version_; }
  /// A number unique to this texture object for the whole run (renderer caches key on it).
  std::uint64_t id() const { return id_; }

 private:
  void Changed() { ++version_; }
  static std::uint64_t NextId();

  std::string name_;
  mutable Image image_;  // emptied by Uploaded() when dropPixelsOnUpload_
  bool dropPixelsOnUpload_ = false;
  mutable bool pixelsDropped_ = false;
  TextureColorSpace colorSpace_;
  bool mipmaps_;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  FilterMode filterMode_ = FilterMode::Bilinear;
  std::uint64_t version_ = 1;
  std::uint64_t id_ = NextId();
};

}  // namespace engine
