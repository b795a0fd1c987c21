#include "game/designcode/DesignCodeQr.h"

#include <algorithm>

#include "game/designcode/DesignCode.h"
#include "game/designcode/DesignCodeBridge.h"
#include "platform/storage/QrCode.h"

namespace game::designcode {
namespace {

// The symbol takes about a fifth of the picture's narrower side, at least two pixels a
// module (what a camera still reads), and never more than two fifths.
constexpr int kShareOfSide = 5;
constexpr int kMinScale = 2;
constexpr int kMaxShareOfSide = 2;
constexpr int kMarginShare = 40;

}  // namespace

QrStamp StampDesignCode(engine::Image& picture) {
  const auto modules = engine::EncodeQr(WriteDesignCode(CaptureDesign(false)));
  if (!modules || picture.empty()) return {};
  const int shorter = std::min(picture.width, picture.height);
  const int units = modules->size + 2 * engine::kQrQuietZone;
  const int scale = std::max(kMinScale, shorter / kShareOfSide / units);
  const int side = units * scale;
  if (side * kMaxShareOfSide > shorter) return {};
  const int margin = shorter / kMarginShare;
  const QrStamp stamp{margin, picture.height - margin - side, side};
  engine::DrawQr(picture, *modules, stamp.left, stamp.top, scale);
  return stamp;
}

}  // namespace game::designcode
