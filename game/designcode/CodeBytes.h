#pragma once
// The byte level of the design code: URL-safe base64, little-endian varints and floats,
// and a bounded reader that reports running past its end instead of reading it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::designcode {

using Bytes = std::vector<std::uint8_t>;

/// Base64 with '-' and '_' for '+' and '/', no padding.
std::string ToBase64Url(const Bytes& bytes);
/// Empty when `text` holds a character outside the alphabet or a length no encoding has.
std::optional<Bytes> FromBase64Url(std::string_view text);

class ByteWriter {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  /// Zigzag varint: small numbers of either sign take one byte.
  void Int(int value);
  void Float(float value);
  const Bytes& bytes() const { return bytes_; }

 private:
  void Unsigned(std::uint32_t value);
  Bytes bytes_;
};

/// Every read past the end, or of a number no writer makes, marks the reader failed and
/// gives 0; callers check `ok()` once at the end.
class ByteReader {
 public:
  explicit ByteReader(const Bytes& bytes) : bytes_(bytes) {}
  std::uint8_t Byte();
  int Int();
  /// Non-finite values fail.
  float Float();
  bool ok() const { return ok_; }
  bool AtEnd() const { return next_ == bytes_.size(); }
  void Fail() { ok_ = false; }

 private:
  const Bytes& bytes_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

}  // namespace game::designcode
