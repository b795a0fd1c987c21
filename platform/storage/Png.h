#pragma once
// PNG decoding and encoding on libpng. Any PNG (palette, grey, 16-bit, interlaced, with or
// without transparency) decodes to an 8-bit RGBA Image; corrupt data gives nothing and a
// message, never a crash. The encoder is set for speed (one fixed filter, a light zlib
// level). These helpers do not log.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/Image.h"

namespace engine {

/// Which channels an encoded PNG keeps: Rgb drops alpha (pictures for sharing, thumbnails).
enum class PngChannels { Rgba, Rgb };

/// The largest picture decoded unless a caller allows more (4096 × 4096, 64 MiB as RGBA).
constexpr std::size_t kMaxPngPixels = std::size_t{4096} * 4096;

/// A picture of more than `maxPixels` is refused from its header, before any pixel memory
/// is taken.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                               std::size_t maxPixels = kMaxPngPixels);
std::optional<Image> LoadPngFile(const std::filesystem::path& file, std::string* error = nullptr);

/// The PNG file bytes of `image`; empty (with `error`) when the image is empty or its
/// pixel buffer does not match its size.
std::vector<std::uint8_t> EncodePng(const Image& image, PngChannels channels = PngChannels::Rgba,
                                    std::string* error = nullptr);
/// EncodePng() written atomically to `file`.
bool SavePngFile(const Image& image, const std::filesystem::path& file, PngChannels channels = PngChannels::Rgba,
                 std::string* error = nullptr);

}  // namespace engine
