/*
 * Writes an Image to a PNG file row by row through libpng, and reads one back through its
 * simplified API, turning failures into AssetError.
 */
#include "common/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "common/Generator.h"

namespace assetgen {

void WritePng(const std::filesystem::path& path, const Image& image) {
  // The smart pointer closes the file on every way out, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw AssetError("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back here, where its structures are
  // freed before throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw AssetError("PNG encoding failed for " + path.string());
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 6);
  // Any channel count other than 1 or 3 is written as RGBA.
  const int colorType = image.channels == 1   ? PNG_COLOR_TYPE_GRAY
                        : image.channels == 3 ? PNG_COLOR_TYPE_RGB
                                              : PNG_COLOR_TYPE_RGBA;
  png_set_IHDR(png, info, image.width, image.height, 8, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

Image ReadPng(const std::filesystem::path& path) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) {
    throw AssetError("cannot read PNG " + path.string());
  }
  const bool hasAlpha = reader.format & PNG_FORMAT_FLAG_ALPHA;
  const bool hasColour = reader.format & PNG_FORMAT_FLAG_COLOR;
  // Setting the format before the finishing call makes libpng convert to it. Grey with alpha
  // widens to RGBA, because Image has no two-channel layout.
  reader.format = hasColour ? (hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB)
                            : (hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY);
  Image image(int(reader.width), int(reader.height), int(PNG_IMAGE_PIXEL_CHANNELS(reader.format)));
  // A row stride of 0 means tightly packed rows, which matches how Image stores its pixels.
  if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&reader);
    throw AssetError("cannot decode PNG " + path.string());
  }
  return image;
}

}  // namespace assetgen
