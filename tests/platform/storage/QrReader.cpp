/*
 * Reduces the picture to 8-bit grey, ignoring alpha, and lets zbar look for QR symbols in it.
 */
#include "tests/platform/storage/QrReader.h"

#include <zbar.h>

namespace engine::testing {

std::vector<std::string> ReadQrCodes(const Image& picture) {
  std::vector<std::uint8_t> gray(std::size_t(picture.width) * std::size_t(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.At(x, y);
      // The weights add up to 1000, so white stays 255.
      gray[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] =
          std::uint8_t((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
    }
  }
  zbar::ImageScanner scanner;
  // ZBAR_NONE addresses all symbologies at once, so this must come first; in the other order it
  // would switch QR off again.
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::Image image(unsigned(picture.width), unsigned(picture.height), "Y800", gray.data(), gray.size());
  scanner.scan(image);
  std::vector<std::string> texts;
  for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) texts.push_back(symbol->get_data());
  return texts;
}

}  // namespace engine::testing
