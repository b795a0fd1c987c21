#pragma once
// Turns a pattern mask into pixels. Channel convention of the packaged masks: red is
// colour slot 1, blue slot 2, green slot 3 (the order in which the pattern generator
// receives them as "color1", "color3" and "color2"); the channels of a pixel add up
// to 255.

#include <array>

#include "common/Png.h"
#include "image/PatternMask.h"

namespace assetgen {

using Rgba = std::array<std::uint8_t, 4>;

/// The mask rendered size × size with 4 × 4 samples a pixel (so edges are smooth), RGB.
Image RenderMask(const PatternMask& mask, int size);

/// The mask shrunk to size × size (a box filter; `size` divides the mask's width), RGB:
/// the game paints it in the chosen colours on cards and buttons.
Image MaskPreview(const Image& mask, int size);

/// A mask or its preview coloured with the three slot colours, RGB.
Image ColourPreview(const Image& preview, const std::array<Rgba, 3>& slotColours);

/// Which image channel holds a slot's coverage.
int ChannelOfSlot(Slot slot);

}  // namespace assetgen
