/*
 * Decodes animated WebP and GIF bytes held in memory into full-canvas RGBA frames with a duration
 * for each, and measures how far two pictures differ. The WebP decoder hands out composed
 * pictures, while GIF frames are painted here one over another on a canvas that is copied after
 * each. Both decoders return nothing and fill the error text on failure, and both release the
 * library's handle on every way out once it is open.
 */
#include "tests/platform/storage/AnimationReader.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::testing {
namespace {

// The bytes are borrowed and must outlive the GIF handle. The position never passes the end, so
// size minus position cannot wrap around.
struct GifSource {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// giflib calls this for each piece of input, with UserData being the pointer given to DGifOpen.
// Near the end it returns less than was asked: with 10 bytes, position 8 and length 5 it gives 2,
// which giflib treats as a failed read.
int ReadFromVector(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  const std::size_t left = source->bytes->size() - source->at;
  const std::size_t n = std::min(left, std::size_t(length));
  std::memcpy(out, source->bytes->data() + source->at, n);
  source->at += n;
  return int(n);
}

// Paints one GIF frame over the picture so far (the writer's frames never dispose).
void PaintGifFrame(GifFileType* gif, int index, Image& canvas) {
  const SavedImage& saved = gif->SavedImages[index];
  // A frame's own colour table takes precedence over the file's. Both may be absent, and then the
  // loop below paints nothing.
  const ColorMapObject* map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : gif->SColorMap;
  GraphicsControlBlock control{};
  // Set before the lookup because a frame without a control block leaves the struct untouched, and
  // a zero here would make colour 0 transparent.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif, index, &control);
  const GifImageDesc& desc = saved.ImageDesc;
  for (int y = 0; y < desc.Height; ++y) {
    for (int x = 0; x < desc.Width; ++x) {
      const int index = saved.RasterBits[y * desc.Width + x];
      // A skipped pixel keeps what earlier frames painted there.
      if (index == control.TransparentColor || !map || index >= map->ColorCount) continue;
      std::uint8_t* pixel = canvas.At(desc.Left + x, desc.Top + y);
      pixel[0] = map->Colors[index].Red;
      pixel[1] = map->Colors[index].Green;
      pixel[2] = map->Colors[index].Blue;
      pixel[3] = 255;
    }
  }
}

// The NETSCAPE2.0 loop count (read with the first frame's extensions), or -1 without one.
int GifLoops(const GifFileType& gif) {
  if (gif.ImageCount == 0) return -1;
  const SavedImage& first = gif.SavedImages[0];
  // giflib stores the identifier and its data as two neighbouring blocks, so they are examined in
  // pairs and the loop ends one short of the last.
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = first.ExtensionBlocks[i];
    const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3) {
      // Byte 0 is the sub-block's id, and the count follows with its low byte first: 44 and 1 give
      // 44 + 256 = 300. Zero means forever.
      return next.Bytes[1] | (next.Bytes[2] << 8);
    }
  }
  return -1;
}

}  // namespace

std::optional<DecodedAnimation> DecodeWebpAnimation(const std::vector<std::uint8_t>& bytes, std::string* error) {
  WebPAnimDecoderOptions options;
  // This fills in the defaults, so it has to come before the colour mode is chosen.
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  // Only points at the caller's bytes, which must stay alive until the decoder is deleted.
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) {
    *error = "WebPAnimDecoderNew refused the file";
    return std::nullopt;
  }
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  DecodedAnimation animation;
  animation.width = int(info.canvas_width);
  animation.height = int(info.canvas_height);
  animation.loops = int(info.loop_count);
  int previous = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
      *error = "a frame does not decode";
      WebPAnimDecoderDelete(decoder);
      return std::nullopt;
    }
    Image frame(animation.width, animation.height);
    // The decoder owns these pixels and reuses them for the next frame, so they are copied out
    // now.
    std::memcpy(frame.pixels.data(), pixels, frame.pixels.size());
    animation.frames.push_back(std::move(frame));
    // The timestamp is the time at which a frame ends, counted from the start: 120, 240 and 360
    // give three durations of 120.
    animation.milliseconds.push_back(timestamp - previous);
    previous = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  return animation;
}

std::optional<DecodedAnimation> DecodeGifAnimation(const std::vector<std::uint8_t>& bytes, std::string* error) {
  GifSource source{&bytes};
  int code = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromVector, &code);
  if (!gif) {
    *error = GifErrorString(code);
    return std::nullopt;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    *error = GifErrorString(gif->Error);
    // The error text has to be taken before this call, which frees gif.
    DGifCloseFile(gif, nullptr);
    return std::nullopt;
  }
  DecodedAnimation animation;
  animation.width = gif->SWidth;
  animation.height = gif->SHeight;
  animation.loops = GifLoops(*gif);
  Image canvas(animation.width, animation.height);
  for (int i = 0; i < gif->ImageCount; ++i) {
    PaintGifFrame(gif, i, canvas);
    // Stores a copy of the whole canvas, which then goes on to the next frame. A GIF frame may
    // cover only the part that changed.
    animation.frames.push_back(canvas);
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    // GIF delays are in hundredths of a second, so 12 becomes 120 milliseconds. A frame without a
    // control block gives 0.
    animation.milliseconds.push_back(control.DelayTime * 10);
  }
  DGifCloseFile(gif, nullptr);
  return animation;
}

double MeanDifference(const Image& a, const Image& b) {
  // Pictures that cannot be compared get the largest possible difference, so a check for a small
  // one fails.
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255;
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t at = 0; at < a.pixels.size(); ++at) {
    // Alpha is skipped and not counted: one pixel differing by 3, 0 and 6 gives 9 / 3 = 3.
    if (at % 4 == 3) continue;
    sum += std::abs(int(a.pixels[at]) - int(b.pixels[at]));
    ++count;
  }
  return sum / double(count);
}

double ChangedShare(const Image& a, const Image& b, int threshold) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1;
  std::size_t changed = 0;
  for (std::size_t at = 0; at < a.pixels.size(); at += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(a.pixels[at + c]) - int(b.pixels[at + c])) > threshold) {
        ++changed;
        // One channel over the threshold is enough, and stopping here counts the pixel once.
        break;
      }
    }
  }
  return double(changed) / double(a.pixels.size() / 4);
}

}  // namespace engine::testing
