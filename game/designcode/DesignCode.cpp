/*
 * Writes a design as a byte payload, packs it behind a header, adds a checksum and turns the whole
 * into text; reading peels the same layers off in reverse and tests each one before it opens the
 * next. The payload has no field names or lengths, so each Write helper and its Read twin must
 * handle the same fields in the same order. Values out of range mark the shared ByteReader as
 * failed, and ReadPayload turns that into an empty result. A change to the field order or widths
 * makes existing codes unreadable under the same version number.
 */
#include "game/designcode/DesignCode.h"

#include <cctype>
#include <iterator>

#include "game/designcode/CodeBytes.h"
#include "game/model/Dress.h"
#include "platform/storage/Zlib.h"

namespace game::designcode {
namespace {

constexpr std::uint8_t kMagic[] = {'A', 'D'};
constexpr std::size_t kHeaderSize = 3;  // magic and version
constexpr std::size_t kChecksumSize = 4;
constexpr int kMaxColors = 3;
constexpr int kPartCount = int(std::size(kPartTypes));
// Far above the largest design (kMaxAccessories decorations of about 60 bytes): a code that
// unpacks to more is damaged, and a small code cannot make the reader allocate much.
constexpr std::size_t kMaxPayload = 64 * 1024;
constexpr std::uint8_t kLeftSleeveBit = 1;
constexpr std::uint8_t kRightSleeveBit = 2;
// Shares a byte with the part index. Indices 0 to 4 fit in the three bits below it, so a
// rhinestone on part 2 is written as 10.
constexpr std::uint8_t kRhinestoneBit = 8;

void WriteColors(ByteWriter& out, const std::vector<int>& colors) {
  out.Byte(std::uint8_t(colors.size()));
  for (int color : colors) out.Int(color);
}

void WriteSurface(ByteWriter& out, const SurfaceCode& surface) {
  out.Int(surface.pattern);
  // One unsigned byte, so a tile step from 0 to 255 comes back unchanged.
  out.Byte(std::uint8_t(surface.tile));
  out.Int(surface.fabric);
  WriteColors(out, surface.colors);
}

void WritePart(ByteWriter& out, const PartCode& part) {
  out.Int(part.id);
  WriteSurface(out, part.surface);
}

void WriteAccessory(ByteWriter& out, const AccessoryCode& accessory) {
  out.Byte(std::uint8_t(accessory.part | (accessory.rhinestone ? kRhinestoneBit : 0)));
  out.Int(accessory.id);
  const engine::Vector3& p = accessory.position;
  const engine::Quaternion& q = accessory.rotation;
  // ReadAccessory lists these nine values in the same order. Only z and w of the spin are stored,
  // since it turns about z alone.
  for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, accessory.spin.z, accessory.spin.w}) out.Float(value);
  out.Float(accessory.scale);
  if (accessory.rhinestone) {
    WriteColors(out, accessory.surface.colors);
  } else {
    WriteSurface(out, accessory.surface);
  }
}

Bytes Payload(const DesignCodeData& design) {
  ByteWriter out;
  out.Float(design.rotation);
  // The sleeve flags come before the parts because the reader needs them to know whether one, two
  // or no sleeve records follow the belt.
  out.Byte(std::uint8_t((design.leftSleeve ? kLeftSleeveBit : 0) | (design.rightSleeve ? kRightSleeveBit : 0)));
  for (const PartCode* part : {&design.top, &design.bottom, &design.belt}) WritePart(out, *part);
  if (design.leftSleeve) WritePart(out, *design.leftSleeve);
  if (design.rightSleeve) WritePart(out, *design.rightSleeve);
  out.Int(int(design.accessories.size()));
  for (const AccessoryCode& accessory : design.accessories) WriteAccessory(out, accessory);
  return out.bytes();
}

std::vector<int> ReadColors(ByteReader& in) {
  const int count = in.Byte();
  // A count of 0 or above 3 fails the reader, and the loop below then takes no colour at all.
  if (count < 1 || count > kMaxColors) in.Fail();
  std::vector<int> colors;
  for (int i = 0; i < count && in.ok(); ++i) colors.push_back(in.Int());
  return colors;
}

SurfaceCode ReadSurface(ByteReader& in) {
  SurfaceCode surface;
  surface.pattern = in.Int();
  surface.tile = in.Byte();
  surface.fabric = in.Int();
  surface.colors = ReadColors(in);
  return surface;
}

PartCode ReadPart(ByteReader& in) {
  PartCode part;
  part.id = in.Int();
  part.surface = ReadSurface(in);
  return part;
}

AccessoryCode ReadAccessory(ByteReader& in) {
  AccessoryCode accessory;
  const std::uint8_t kind = in.Byte();
  accessory.rhinestone = kind & kRhinestoneBit;
  // Clears only the rhinestone bit. Any other high bit stays in the index, so a byte of 16 gives
  // part 16 and is refused below.
  accessory.part = kind & ~kRhinestoneBit;
  if (accessory.part >= kPartCount) in.Fail();
  accessory.id = in.Int();
  engine::Vector3& p = accessory.position;
  engine::Quaternion& q = accessory.rotation;
  for (float* value : {&p.x, &p.y, &p.z, &q.x, &q.y, &q.z, &q.w, &accessory.spin.z, &accessory.spin.w}) {
    *value = in.Float();
  }
  accessory.scale = in.Float();
  if (accessory.rhinestone) {
    // Pattern, tile and fabric are not in the stream for a rhinestone and keep the defaults 0, 1
    // and 0.
    accessory.surface.colors = ReadColors(in);
  } else {
    accessory.surface = ReadSurface(in);
  }
  return accessory;
}

std::optional<DesignCodeData> ReadPayload(const Bytes& payload) {
  ByteReader in(payload);
  DesignCodeData design;
  design.rotation = in.Float();
  const std::uint8_t sleeves = in.Byte();
  // A flag bit this version does not define is refused, as the data behind it could not be placed.
  if (sleeves & ~(kLeftSleeveBit | kRightSleeveBit)) in.Fail();
  for (PartCode* part : {&design.top, &design.bottom, &design.belt}) *part = ReadPart(in);
  if (sleeves & kLeftSleeveBit) design.leftSleeve = ReadPart(in);
  if (sleeves & kRightSleeveBit) design.rightSleeve = ReadPart(in);
  const int count = in.Int();
  // The sign is tested before the cast, which would turn a negative count into a huge one. Failing
  // here also keeps the loop from running.
  if (count < 0 || std::size_t(count) > Dress::kMaxAccessories) in.Fail();
  for (int i = 0; i < count && in.ok(); ++i) design.accessories.push_back(ReadAccessory(in));
  // Bytes left over are as bad as bytes lacking: both mean that the fields were not read as they
  // were written.
  if (!in.ok() || !in.AtEnd()) return std::nullopt;
  return design;
}

std::string WithoutSpace(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // isspace is undefined for a negative char, which a non-ASCII letter may be, hence the cast.
    if (!std::isspace(static_cast<unsigned char>(c))) kept.push_back(c);
  }
  return kept;
}

bool StartsWithMagic(const Bytes& bytes) {
  // The size test also covers the version byte, so ReadDesignCode can read index 2 once this has
  // returned true.
  return bytes.size() >= kHeaderSize && bytes[0] == kMagic[0] && bytes[1] == kMagic[1];
}

CodeReading Problem(CodeProblem problem) { return {std::nullopt, problem}; }

}  // namespace

std::string WriteDesignCode(const DesignCodeData& design) {
  const Bytes payload = Payload(design);
  Bytes code = {kMagic[0], kMagic[1], kVersion};
  const Bytes packed = engine::ZlibCompress(payload.data(), payload.size());
  code.insert(code.end(), packed.begin(), packed.end());
  // Taken over the header and the packed bytes, before the checksum itself is added.
  const std::uint32_t checksum = engine::Crc32(code.data(), code.size());
  // Highest byte first, unlike the floats of the payload. ReadDesignCode shifts the bytes in by
  // the same order.
  for (int shift = 24; shift >= 0; shift -= 8) code.push_back(std::uint8_t(checksum >> shift));
  return ToBase64Url(code);
}

CodeReading ReadDesignCode(std::string_view text) {
  std::string letters = WithoutSpace(text);
  // A lone last letter carries no whole byte: the code was cut there, the checksum tells.
  if (letters.size() % 4 == 1) letters.pop_back();
  const std::optional<Bytes> code = FromBase64Url(letters);
  if (!code || !StartsWithMagic(*code)) return Problem(CodeProblem::kNotACode);
  // A newer game may have changed anything after the version, the checksum included.
  if ((*code)[2] > kVersion) return Problem(CodeProblem::kNewerVersion);
  // An older version number counts as damage. The size test asks for at least 7 bytes, so that the
  // subtraction below cannot wrap round.
  if ((*code)[2] != kVersion || code->size() < kHeaderSize + kChecksumSize) return Problem(CodeProblem::kDamaged);
  const std::size_t body = code->size() - kChecksumSize;
  std::uint32_t stored = 0;
  for (std::size_t i = body; i < code->size(); ++i) stored = (stored << 8) | (*code)[i];
  if (stored != engine::Crc32(code->data(), body)) return Problem(CodeProblem::kDamaged);
  // Unpacking waits until the checksum has matched, and the header is skipped because only the
  // payload was compressed.
  const auto payload = engine::ZlibUncompress(code->data() + kHeaderSize, body - kHeaderSize, kMaxPayload);
  std::optional<DesignCodeData> design = payload ? ReadPayload(*payload) : std::nullopt;
  if (!design) return Problem(CodeProblem::kDamaged);
  return {std::move(design), CodeProblem::kNone};
}

}  // namespace game::designcode
