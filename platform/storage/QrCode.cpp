/*
 * Turns text into a square grid of modules with libqrencode, and separately paints such a grid,
 * scaled and framed by its quiet zone, over the pixels of an existing picture.
 */
#include "platform/storage/QrCode.h"

#include <string>

#include <qrencode.h>

namespace engine {

std::optional<QrModules> EncodeQr(std::string_view text) {
  const std::string zeroEnded(text);
  QRcode* code = QRcode_encodeString8bit(zeroEnded.c_str(), 0, QR_ECLEVEL_M);
  if (!code) return std::nullopt;
  QrModules modules{code->width, std::vector<bool>(std::size_t(code->width) * std::size_t(code->width))};
  // The lowest bit of each libqrencode byte is the colour, 1 for dark; the other bits describe the
  // module's role and are masked off.
  for (std::size_t i = 0; i < modules.dark.size(); ++i) modules.dark[i] = code->data[i] & 1;
  QRcode_free(code);
  return modules;
}

void DrawQr(Image& picture, const QrModules& modules, int left, int top, int scale) {
  const int side = (modules.size + 2 * kQrQuietZone) * scale;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      // With scale 3, x = 11 gives 11 / 3 - 4 = -1, still margin, and x = 12 gives 0, the first
      // symbol column.
      const int mx = x / scale - kQrQuietZone, my = y / scale - kQrQuietZone;
      const bool inside = mx >= 0 && my >= 0 && mx < modules.size && my < modules.size;
      const std::uint8_t value = inside && modules.At(mx, my) ? 0 : 255;
      std::uint8_t* pixel = picture.At(px, py);
      pixel[0] = pixel[1] = pixel[2] = value;
      pixel[3] = 255;
    }
  }
}

}  // namespace engine
