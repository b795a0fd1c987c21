#pragma once
// zlib's compressed stream and CRC-32, for small in-memory buffers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// The zlib stream (header, deflate, Adler-32) of `size` bytes at `data`, best compression.
std::vector<std::uint8_t> ZlibCompress(const std::uint8_t* data, std::size_t size);
/// The bytes a zlib stream holds; empty when the stream is damaged or unpacks to more
/// than `maxSize` bytes.
std::optional<std::vector<std::uint8_t>> ZlibUncompress(const std::uint8_t* data, std::size_t size,
                                                        std::size_t maxSize);
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

}  // namespace engine
