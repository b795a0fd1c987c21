#pragma once
// QR codes (libqrencode): the modules of a text's symbol, and the symbol drawn into a picture.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/storage/Image.h"

namespace engine {

/// The dark and light modules of one QR symbol, `size` × `size`, rows from the top.
struct QrModules {
  int size = 0;
  std::vector<bool> dark;
  bool At(int x, int y) const { return dark[std::size_t(y) * std::size_t(size) + std::size_t(x)]; }
};

/// The symbol of `text` in byte mode at error-correction level M; empty when the text is
/// too long for any symbol.
std::optional<QrModules> EncodeQr(std::string_view text);

/// The light margin every side of a symbol needs to be read, in modules.
inline constexpr int kQrQuietZone = 4;

/// Draws `modules` black on white, `scale` pixels a module, with its quiet zone, its outer
/// top-left corner at (`left`, `top`) of `picture`; the part outside the picture is left out.
void DrawQr(Image& picture, const QrModules& modules, int left, int top, int scale);

}  // namespace engine
