#pragma once
// Picture reduction for captures: the area (box) average of a source rectangle, read in
// place (no cut-out copy), its output rows shared among a few threads.

#include "platform/storage/Image.h"

namespace engine {

/// A rectangle of pixels, rows counted from the top.
struct ImageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// `rect` of `source` scaled to `width` × `height`: each output pixel is the average of
/// the source area it covers, partly covered pixels weighted by their share. `rect` must
/// lie inside `source`; empty when either size is empty. Up to four threads share the
/// rows; the call returns when all are done.
Image ResampleBox(const Image& source, const ImageRect& rect, int width, int height);

}  // namespace engine
