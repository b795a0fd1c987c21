/*
 * Runs the PNG decoder and encoder over fixture files, pictures made in memory and damaged byte
 * streams. Gradient supplies pictures whose channels depend on position, so a misplaced row,
 * column or channel shows up when pixels are compared. The size-limit case edits a header in place
 * and mends its checksum, so that the claimed size is what the decoder has to object to.
 */
#include "platform/storage/Png.h"

#include <array>

#include <gtest/gtest.h>

#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

const std::filesystem::path kFixtures = std::filesystem::path(ATELIER_TEST_DATA_DIR) / "storage";

Rgba PixelAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// Up to 5 × 5 no channel overflows: the largest value is 4 * 50 = 200 and the lowest alpha 255 -
// 40 = 215. Larger pictures wrap modulo 256, which does no harm where only their size or their
// damage matters.
Image Gradient(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = std::uint8_t(x * 50);
      p[1] = std::uint8_t(y * 50);
      p[2] = std::uint8_t((x + y) * 20);
      p[3] = std::uint8_t(255 - x * 10);
    }
  }
  return image;
}

TEST(PngDecode, EveryPixelFormatBecomesRgba8) {
  struct Case {
    const char* file;
    int width;
    std::vector<Rgba> pixels;  // row by row
  };
  // Heights are not listed but follow from the pixel count: palette4.png has 4 pixels at width 2,
  // hence 2 rows. Grey is expected as three equal channels.
  const Case cases[] = {
      {"palette4.png", 2, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {0, 255, 0, 128}}},
      {"grey16.png", 2, {{128, 128, 128, 255}, {255, 255, 255, 255}}},
      {"grey4.png", 2, {{136, 136, 136, 255}, {255, 255, 255, 255}}},
      {"greyalpha.png", 1, {{100, 100, 100, 50}}},
      {"rgb16.png", 1, {{255, 0, 128, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    const auto image = LoadPngFile(kFixtures / c.file, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, int(c.pixels.size()) / c.width);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
      // The flat index splits into column and row: at width 2, pixel 3 is x = 1, y = 1.
      EXPECT_EQ(PixelAt(*image, int(i) % c.width, int(i) / c.width), c.pixels[i]) << "pixel " << i;
    }
  }
}

TEST(PngDecode, InterlacedImagesComeOutInRowOrder) {
  std::string error;
  const auto image = LoadPngFile(kFixtures / "interlaced.png", &error);
  ASSERT_TRUE(image) << error;
  // The fixture has to hold exactly what Gradient(5, 5) yields, so changing that formula means
  // replacing the file too. Five is the smallest side at which each of the seven Adam7 passes has
  // a pixel.
  EXPECT_EQ(image->pixels, Gradient(5, 5).pixels);
}

TEST(PngRoundTrip, RgbaKeepsEveryByteAndRgbDropsAlpha) {
  const Image original = Gradient(5, 3);
  std::string error;
  const auto rgba = DecodePng(EncodePng(original, PngChannels::Rgba, &error), &error);
  ASSERT_TRUE(rgba) << error;
  EXPECT_EQ(rgba->pixels, original.pixels);

  const auto rgb = DecodePng(EncodePng(original, PngChannels::Rgb), &error);
  ASSERT_TRUE(rgb) << error;
  // Alpha is not stored in the RGB file and comes back as 255, so the expected picture is the
  // original with its alpha overwritten.
  Image opaque = original;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) opaque.At(x, y)[3] = 255;
  }
  EXPECT_EQ(rgb->pixels, opaque.pixels);
}

TEST(PngRoundTrip, SavesAtomicallyToAFile) {
  testing::TempFolder folder;
  const auto file = folder / "guest_1.png";
  std::string error;
  ASSERT_TRUE(SavePngFile(Gradient(4, 4), file, PngChannels::Rgb, &error)) << error;
  const auto image = LoadPngFile(file, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 4);
  // An image without pixels cannot be saved: the message must name the file, and no empty file may
  // stay behind.
  EXPECT_FALSE(SavePngFile(Image(), folder / "empty.png", PngChannels::Rgba, &error));
  EXPECT_NE(error.find("empty.png"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
}

TEST(PngDecode, CorruptDataGivesNothingAndAMessage) {
  const std::vector<std::uint8_t> valid = EncodePng(Gradient(8, 8));
  const auto variant = [&](auto change) {
    std::vector<std::uint8_t> bytes = valid;
    change(bytes);
    return bytes;
  };
  // A PNG opens with 8 signature bytes, then 4 of length, 4 of type, 13 of header data and a
  // checksum. Cutting at 20 therefore lands inside the header data, and byte 29 is the first of
  // its checksum.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"signature only", variant([](auto& b) { b.resize(8); })},
      {"cut in the header", variant([](auto& b) { b.resize(20); })},
      {"cut in the pixels", variant([](auto& b) { b.resize(b.size() - 30); })},
      {"header checksum wrong", variant([](auto& b) { b[29] ^= 0xFF; })},
      {"pixel data scrambled", variant([](auto& b) {
         // The header chunk ends at byte 33 and the next chunk's length and type take 8 more, so
         // 41 is its first data byte. The bound spares the last 12 bytes, the closing IEND chunk.
         for (std::size_t i = 41; i + 12 < b.size(); ++i) b[i] = std::uint8_t(b[i] * 31 + 7);
       })},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The header of a small PNG rewritten to claim width × height, its checksum made good again.
std::vector<std::uint8_t> ClaimingSize(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = EncodePng(Gradient(2, 2));
  // PNG integers are big-endian: 16384 is written as the bytes 0, 0, 64, 0.
  const auto put = [&bytes](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
  };
  // Both sizes must be in place before the checksum is computed, because it covers them.
  put(16, width);
  put(20, height);
  put(29, Crc32(bytes.data() + 12, 17));  // over "IHDR" and its 13 bytes
  return bytes;
}

TEST(PngDecode, APictureLargerThanAllowedIsRefusedFromItsHeader) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t maxPixels;
  };
  // The first case claims 268,435,456 pixels while carrying the data of a 2 × 2 picture; the
  // second is intact, with 256 pixels against a limit of 128.
  const Case cases[] = {
      {"16384 x 16384 header on a few bytes", ClaimingSize(16384, 16384), kMaxPngPixels},
      {"a whole picture over the caller's limit", EncodePng(Gradient(16, 16)), 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, &error, c.maxPixels));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
  }
  EXPECT_TRUE(DecodePng(EncodePng(Gradient(16, 16)), nullptr, 256)) << "at the limit is fine";
}

TEST(PngEncode, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
  Image image(4, 4);
  // Leaves 10 bytes where 4 × 4 pixels of 4 bytes need 64.
  image.pixels.resize(10);
  std::string error;
  EXPECT_TRUE(EncodePng(image, PngChannels::Rgba, &error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
