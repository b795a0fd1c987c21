/*
 * Turns bytes into URL-safe base64 text and back, and packs numbers into a byte list that a reader
 * walks from the front. The stream holds no tags or types, so ByteReader calls must follow the
 * exact sequence of the ByteWriter calls that made it. A read past the end gives 0 and leaves the
 * position where it is, which lets a caller run on to its final check.
 */
#include "game/designcode/CodeBytes.h"

#include <cmath>
#include <cstring>

namespace game::designcode {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string ToBase64Url(const Bytes& bytes) {
  std::string text;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::uint8_t byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text.push_back(kAlphabet[(buffer >> bits) & 63]);
    }
  }
  // Pads the last one to five letters' worth of bits with zeros on the right. The single byte 0xFF
  // gives "_" from its top six bits, then its last two become 48, so the text is "_w".
  if (bits > 0) text.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
  return text;
}

std::optional<Bytes> FromBase64Url(std::string_view text) {
  // Four letters carry three bytes, and a rest of two or three letters carries one or two. A rest
  // of one holds six bits, less than a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  Bytes bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int sextet = SextetOf(c);
    if (sextet < 0) return std::nullopt;
    buffer = (buffer << 6) | std::uint32_t(sextet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(std::uint8_t((buffer >> bits) & 0xFF));
    }
  }
  return bytes;
}

void ByteWriter::Unsigned(std::uint32_t value) {
  while (value >= 0x80) {
    // The cast keeps the low seven bits and the set top bit says more follow: 300 becomes 0xAC,
    // 0x02.
    Byte(std::uint8_t(value | 0x80));
    value >>= 7;
  }
  Byte(std::uint8_t(value));
}

void ByteWriter::Int(int value) {
  const auto bits = std::uint32_t(value);
  // Works on unsigned bits so that doubling cannot overflow a signed int. 3 becomes 6 and -3
  // becomes 5.
  Unsigned((bits << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

void ByteWriter::Float(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 32; shift += 8) Byte(std::uint8_t(bits >> shift));
}

std::uint8_t ByteReader::Byte() {
  if (next_ >= bytes_.size()) {
    ok_ = false;
    return 0;
  }
  return bytes_[next_++];
}

int ByteReader::Int() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    const std::uint8_t byte = Byte();
    if (shift == 28 && byte > 0x0F) break;  // more than 32 bits
    value |= std::uint32_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) {
      const auto magnitude = std::int32_t(value >> 1);
      // Undoes the zigzag: 5 has magnitude 2 and is odd, so it gives -3. Negating before taking 1
      // away reaches the lowest int without overflow.
      return (value & 1) ? -magnitude - 1 : magnitude;
    }
  }
  ok_ = false;
  return 0;
}

float ByteReader::Float() {
  std::uint32_t bits = 0;
  for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t(Byte()) << shift;
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) {
    ok_ = false;
    return 0;
  }
  return value;
}

}  // namespace game::designcode
