// QR symbols drawn by the engine read back with an independent reader (zbar).

#include <string>

#include <gtest/gtest.h>

#include "platform/storage/QrCode.h"
#include "tests/platform/storage/QrReader.h"

namespace engine {
namespace {

// Encodes texts of chosen lengths, paints the symbols into an Image, and either reads them back or
// probes single pixels. Text gives the same string for the same length, so the expected value is
// simply built again.
std::string Text(std::size_t length) {
  std::string text;
  const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[(i * 7 + i / 3) % 64]);
  return text;
}

TEST(QrCodeTest, DrawnSymbolsReadBack) {
  for (std::size_t length : {1u, 38u, 250u, 1300u}) {
    const auto modules = EncodeQr(Text(length));
    ASSERT_TRUE(modules) << length;
    Image picture(800, 900);
    for (std::uint8_t& byte : picture.pixels) byte = 180;
    // The quiet zone counts twice because it borders both sides; dense symbols are held at 2
    // pixels per module.
    const int scale = std::max(2, 600 / (modules->size + 2 * kQrQuietZone));
    DrawQr(picture, *modules, 20, 40, scale);
    EXPECT_EQ(testing::ReadQrCodes(picture), std::vector<std::string>{Text(length)}) << length;
  }
}

TEST(QrCodeTest, TextsTooLongForAnySymbolHaveNone) { EXPECT_FALSE(EncodeQr(Text(3000))); }

TEST(QrCodeTest, TheSymbolStaysInsideThePicture) {
  Image picture(30, 30);
  DrawQr(picture, *EncodeQr("x"), 10, 10, 3);  // larger than what is left of the picture
  // Even the smallest symbol, 21 modules, needs 63 pixels here where 20 remain.
  EXPECT_EQ(picture.At(29, 29)[3], 255);
  EXPECT_EQ(picture.At(9, 9)[3], 0);
}

}  // namespace
}  // namespace engine
