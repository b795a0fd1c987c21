/*
 * Wraps zlib's one-shot calls on whole buffers; both stream functions allocate the largest allowed
 * output first and then cut it to what zlib wrote.
 */
#include "platform/storage/Zlib.h"

#include <zlib.h>

namespace engine {

std::vector<std::uint8_t> ZlibCompress(const std::uint8_t* data, std::size_t size) {
  uLongf packedSize = compressBound(uLong(size));
  std::vector<std::uint8_t> packed(packedSize);
  // An empty result can only mean failure, as even empty input packs to a header and a checksum.
  if (compress2(packed.data(), &packedSize, data, uLong(size), Z_BEST_COMPRESSION) != Z_OK) return {};
  packed.resize(packedSize);
  return packed;
}

std::optional<std::vector<std::uint8_t>> ZlibUncompress(const std::uint8_t* data, std::size_t size,
                                                        std::size_t maxSize) {
  // The full maxSize is allocated on each call, even for a tiny stream.
  std::vector<std::uint8_t> bytes(maxSize);
  uLongf unpackedSize = uLongf(maxSize);
  if (uncompress(bytes.data(), &unpackedSize, data, uLong(size)) != Z_OK) return std::nullopt;
  bytes.resize(unpackedSize);
  return bytes;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  return std::uint32_t(crc32(crc32(0, nullptr, 0), data, uInt(size)));
}

}  // namespace engine
