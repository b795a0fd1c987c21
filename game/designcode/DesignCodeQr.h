#pragma once
// The design code as a QR symbol in the bottom-left corner of a share picture, so that a
// phone camera can read the design off the picture.

#include "platform/storage/Image.h"

namespace game::designcode {

/// Where the symbol went; `side` 0 when the code was too long for a symbol that fits.
struct QrStamp {
  int left = 0;
  int top = 0;
  int side = 0;
};

/// Draws the code of the design on the model into `picture`.
QrStamp StampDesignCode(engine::Image& picture);

}  // namespace game::designcode
