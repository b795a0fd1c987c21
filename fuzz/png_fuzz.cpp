// The PNG decoder, with the game's default limit and the thumbnail limit.

#include "game/gallery/PortraitThumbnail.h"
#include "platform/storage/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  engine::DecodePng(bytes);
  engine::DecodePng(bytes, nullptr, std::size_t{game::kThumbnailWidth} * game::kThumbnailHeight);
  return 0;
}
