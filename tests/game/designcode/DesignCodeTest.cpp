// The design code on its own: what it writes reads back the same, and every fault of a
// pasted text is told apart (not a code, damaged, from a newer game) without throwing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/designcode/CodeBytes.h"
#include "game/designcode/DesignCode.h"
#include "game/model/Dress.h"
#include "platform/storage/Zlib.h"

namespace game::designcode {
namespace {

// The plainest design with both sleeves. Each surface lists pattern, tile, fabric and colours in
// that order, and the small numbers keep the payload's offsets easy to count.
DesignCodeData StartLike() {
  DesignCodeData design;
  design.rotation = 180;
  design.top = {1, {0, 1, 0, {4}}};
  design.bottom = {1, {0, 1, 0, {4}}};
  design.belt = {1, {0, 1, 0, {4}}};
  design.leftSleeve = PartCode{1, {0, 1, 0, {4}}};
  design.rightSleeve = PartCode{1, {0, 1, 0, {4}}};
  return design;
}

// A design with awkward values for the writer: a missing right sleeve, negative ids, both ends of
// the int range and very small coordinates. The ids run -5, 32, 69 and so on.
DesignCodeData Decorated(std::size_t count) {
  DesignCodeData design = StartLike();
  design.rightSleeve.reset();
  design.top.surface = {12, 6, 7, {30, -2, 2147483647}};
  for (std::size_t i = 0; i < count; ++i) {
    AccessoryCode accessory;
    accessory.rhinestone = i % 2 == 1;
    accessory.id = int(i) * 37 - 5;
    // Stays within 0 to 3, because part 4 would be the right sleeve, which this design lacks.
    accessory.part = int(i % 4);
    accessory.position = {0.1f * float(i), -0.000123f, 1e-7f};
    // Both quaternions have length one: four times 0.25 here, and 0.64 + 0.36 for the spin.
    accessory.rotation = engine::Quaternion(0.5f, -0.5f, 0.5f, 0.5f);
    accessory.spin = engine::Quaternion(0.8f, 0, 0, -0.6f);
    accessory.scale = 3 + float(i) / 7;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    accessory.surface = accessory.rhinestone ? SurfaceCode{0, 1, 0, {-2147483647 - 1}} : SurfaceCode{3, 2, 1, {5, 6}};
    design.accessories.push_back(accessory);
  }
  return design;
}

// A code of any version around `body` (the packed payload), checksummed as the writer does.
std::string WrapPacked(std::uint8_t version, const Bytes& body) {
  // The layout is two letters, the version, the body and four checksum bytes. The checksum covers
  // the letters and the version too and is stored with the highest byte first.
  Bytes code = {'A', 'D', version};
  code.insert(code.end(), body.begin(), body.end());
  const std::uint32_t checksum = engine::Crc32(code.data(), code.size());
  for (int shift = 24; shift >= 0; shift -= 8) code.push_back(std::uint8_t(checksum >> shift));
  return ToBase64Url(code);
}

// Gives a payload a correct envelope, so a test can be sure the fault it finds lies in the payload
// and not in the checksum.
std::string Wrap(std::uint8_t version, const Bytes& payload) {
  return WrapPacked(version, engine::ZlibCompress(payload.data(), payload.size()));
}

Bytes PayloadOf(const std::string& code) {
  const Bytes bytes = *FromBase64Url(code);
  // Skips the three leading bytes and leaves off the four of the checksum, seven in all. The code
  // must come from the writer, since neither result is checked before use.
  return *engine::ZlibUncompress(bytes.data() + 3, bytes.size() - 7, 1 << 16);
}

TEST(DesignCodeTest, WhatIsWrittenReadsBackTheSame) {
  for (const DesignCodeData& design : {StartLike(), Decorated(1), Decorated(20), Decorated(Dress::kMaxAccessories)}) {
    const std::string code = WriteDesignCode(design);
    const CodeReading reading = ReadDesignCode(code);
    ASSERT_EQ(reading.problem, CodeProblem::kNone) << code;
    EXPECT_EQ(*reading.design, design);
    // Only letters, digits, minus and underscore may occur, so there is no \"=\" padding either.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
  }
}

TEST(DesignCodeTest, StartDesignCodeIsShort) {
  const std::string code = WriteDesignCode(StartLike());
  EXPECT_LE(code.size(), 120u) << code;
}

TEST(DesignCodeTest, LineBreaksAndSpacesOfAMessageAreIgnored) {
  std::string code = WriteDesignCode(Decorated(3));
  // The later position is filled first; inserting at 5 before this would shift what stands at 20.
  code.insert(20, "\r\n  ");
  code.insert(5, " ");
  const CodeReading reading = ReadDesignCode("  " + code + "\n");
  ASSERT_EQ(reading.problem, CodeProblem::kNone);
  EXPECT_EQ(*reading.design, Decorated(3));
}

TEST(DesignCodeTest, FaultsOfThePastedTextAreToldApart) {
  const std::string good = WriteDesignCode(Decorated(2));
  std::string flipped = good;
  // Picks a letter different from the one there, so the text really changes.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  Bytes trailing = PayloadOf(good);
  // The design itself stays valid and is wrapped again with a matching checksum, leaving the extra
  // byte as the only fault.
  trailing.push_back(0);
  Bytes tooManyColours = PayloadOf(WriteDesignCode(StartLike()));
  // Each of those numbers takes one byte here, so the count sits at 4 + 5 = 9.
  tooManyColours[9] = 4;  // after rotation (4 bytes), sleeve mask, top id, pattern, tile, fabric: the colour count
  struct Case {
    const char* what;
    std::string text;
    CodeProblem problem;
  };
  // The boundaries lie close together. Four letters hold exactly the two marks and the version,
  // enough to be recognised but damaged, while the two marks alone are not a code. A newer version
  // is reported even when no checksum follows, so the version has to be judged before the rest.
  const Case cases[] = {
      {"empty", "", CodeProblem::kNotACode},
      {"plain words", "a lovely dress", CodeProblem::kNotACode},
      {"web address", "https://example.com/?d=QUQB", CodeProblem::kNotACode},
      {"another program's base64", ToBase64Url({'P', 'K', 3, 4, 10, 0, 0, 0}), CodeProblem::kNotACode},
      {"only the magic", ToBase64Url({'A', 'D'}), CodeProblem::kNotACode},
      {"cut after the version", good.substr(0, 4), CodeProblem::kDamaged},
      {"cut in the middle", good.substr(0, good.size() / 2), CodeProblem::kDamaged},
      {"last letter lost", good.substr(0, good.size() - 1), CodeProblem::kDamaged},
      {"one letter changed", flipped, CodeProblem::kDamaged},
      {"version 0", Wrap(0, PayloadOf(good)), CodeProblem::kDamaged},
      {"bytes after the design", Wrap(kVersion, trailing), CodeProblem::kDamaged},
      {"four colours", Wrap(kVersion, tooManyColours), CodeProblem::kDamaged},
      {"not zlib", WrapPacked(kVersion, {1, 2, 3, 4, 5, 6}), CodeProblem::kDamaged},
      {"newer version, unknown fields", Wrap(kVersion + 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), CodeProblem::kNewerVersion},
      {"newer version, cut short", ToBase64Url({'A', 'D', 200}), CodeProblem::kNewerVersion},
  };
  for (const Case& c : cases) {
    const CodeReading reading = ReadDesignCode(c.text);
    EXPECT_EQ(reading.problem, c.problem) << c.what;
    EXPECT_FALSE(reading.design) << c.what;
  }
}

// Writes the payload field by field, in the order the colour-count offset above relies on: turn,
// sleeve mask, then id, pattern, tile, fabric, colour count and colour for each of three parts.
// The decoration count is one above the limit.
TEST(DesignCodeTest, MoreDecorationsThanADressTakesAreRefused) {
  ByteWriter payload;
  payload.Float(0);
  payload.Byte(0);
  for (int part = 0; part < 3; ++part) {
    for (int value : {1, 0}) payload.Int(value);
    payload.Byte(1);
    payload.Int(0);
    payload.Byte(1);
    payload.Int(4);
  }
  payload.Int(int(Dress::kMaxAccessories) + 1);
  EXPECT_EQ(ReadDesignCode(Wrap(kVersion, payload.bytes())).problem, CodeProblem::kDamaged);
}

TEST(CodeBytesTest, NumbersOfEverySizeAndSignSurvive) {
  ByteWriter out;
  // Seven bits with a sign reach from -64 to 63, so 64 is the first number beyond them; the last
  // two are the ends of the int range.
  const std::vector<int> numbers = {0, 1, -1, 63, -64, 64, 300, -300, 2147483647, -2147483647 - 1};
  for (int n : numbers) out.Int(n);
  out.Float(-0.0f);
  out.Float(3.4e38f);
  ByteReader in(out.bytes());
  for (int n : numbers) EXPECT_EQ(in.Int(), n);
  // Negative zero equals zero in this comparison, so the sign is not checked.
  EXPECT_EQ(in.Float(), 0.0f);
  EXPECT_EQ(in.Float(), 3.4e38f);
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.AtEnd());
  // Reaching the end is not a fault; reading one byte past it is, and it shows in ok() instead of
  // as an exception.
  in.Byte();
  EXPECT_FALSE(in.ok());
}

// The returned numbers are ignored: after a bad read only ok() counts.
TEST(CodeBytesTest, BadNumbersFailTheReader) {
  const Bytes tooLong = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  const Bytes nan = {0x00, 0x00, 0xC0, 0x7F};
  ByteReader longReader(tooLong);
  longReader.Int();
  EXPECT_FALSE(longReader.ok());
  ByteReader nanReader(nan);
  nanReader.Float();
  EXPECT_FALSE(nanReader.ok());
}

TEST(CodeBytesTest, Base64UrlRoundTripsEveryLength) {
  Bytes bytes;
  // Lengths 0 to 9 meet each remainder of a division by three at least three times, which is what
  // decides how an encoding ends. The byte is added after the check, so the empty input is tested
  // first.
  for (int length = 0; length < 10; ++length) {
    EXPECT_EQ(FromBase64Url(ToBase64Url(bytes)), bytes) << length;
    bytes.push_back(std::uint8_t(250 - length * 7));
  }
  // Five letters are one group of four and a single letter, whose six bits cannot fill a byte.
  EXPECT_FALSE(FromBase64Url("abcde"));  // a length no encoding has
  EXPECT_FALSE(FromBase64Url("ab+/"));   // the other base64 alphabet
}

}  // namespace
}  // namespace game::designcode
