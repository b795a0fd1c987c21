#pragma once
// PNG writing for generated images: 8-bit RGBA or grey, no timestamps, fixed
// compression, so equal pixels always give equal bytes.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;  // 1 (grey), 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> pixels;  // rows top to bottom

  Image() = default;
  Image(int w, int h, int c) : width(w), height(h), channels(c), pixels(std::size_t(w) * h * c, 0) {}
  std::uint8_t* At(int x, int y) { return &pixels[(std::size_t(y) * width + x) * channels]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * channels]; }
};

/// Writes the image; throws AssetError naming the file on failure.
void WritePng(const std::filesystem::path& path, const Image& image);

/// Reads an 8-bit PNG as grey, RGB or RGBA (palette images expand to RGB/RGBA);
/// throws AssetError naming the file on failure.
Image ReadPng(const std::filesystem::path& path);

}  // namespace assetgen
